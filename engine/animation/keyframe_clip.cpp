/*
 * Reads keyframe clips from JSON and computes the value of a track at a given time. FromJson
 * checks the whole structure and throws KeyframeClipError at the first problem, so a clip is
 * returned complete or not at all. ReadValue packs each key's value into the layout its property
 * needs. Sample relies on what FromJson enforces, keys in ascending time, to find the pair around
 * a moment by binary search.
 */
#include "engine/animation/keyframe_clip.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

struct PropertyName {
    const char* name;
    KeyProperty property;
};

// The names accepted in a track's "property" field. A new KeyProperty needs an entry here, a case
// in ReadValue and a case in KeyframeAnimation::Apply.
constexpr PropertyName PropertyNames[] = {
    {"position", KeyProperty::Position}, {"scale", KeyProperty::Scale}, {"rotation", KeyProperty::Rotation},
    {"alpha", KeyProperty::Alpha},       {"color", KeyProperty::Color}, {"active", KeyProperty::Active},
    {"sprite", KeyProperty::Sprite},
};

// On/off states and sprite addresses have no value halfway between two keys, so Sample must not
// blend them.
bool Holds(KeyProperty property) {
    return property == KeyProperty::Active || property == KeyProperty::Sprite;
}

// Throws when the JSON type does not fit the property. Numbers a property does not use stay 0,
// which lets Sample blend all four without asking which ones count.
KeyValue ReadValue(KeyProperty property, const nlohmann::json& value, const std::string& where) {
    KeyValue out;
    auto fail = [&where](const char* expected) { throw KeyframeClipError(where + ": the value must be " + expected); };
    auto numbers = [&](std::size_t count) {
        if (!value.is_array() || value.size() != count) {
            fail(count == 2 ? "[x, y]" : "[r, g, b, a]");
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (!value[i].is_number()) {
                fail("a list of numbers");
            }
            out.numbers[i] = value[i].get<float>();
        }
    };
    switch (property) {
    case KeyProperty::Position:
        numbers(2);
        break;
    case KeyProperty::Color:
        numbers(4);
        break;
    case KeyProperty::Scale:
    case KeyProperty::Rotation:
    case KeyProperty::Alpha:
        if (!value.is_number()) {
            fail("a number");
        }
        out.numbers[0] = value.get<float>();
        break;
    case KeyProperty::Active:
        if (!value.is_boolean()) {
            fail("true or false");
        }
        // Stored as 1 or 0 because KeyValue has no bool; Apply turns it back by comparing with
        // 0.5.
        out.numbers[0] = value.get<bool>() ? 1.0f : 0.0f;
        break;
    case KeyProperty::Sprite:
        if (!value.is_string()) {
            fail("a sprite address");
        }
        out.sprite = value.get<std::string>();
        break;
    }
    return out;
}

} // namespace

KeyValue KeyframeTrack::Sample(double time) const {
    if (keys.empty()) {
        return {};
    }
    // This test and the next leave only times strictly between the first and last key, so the
    // search below finds a key that has another before it.
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The first key after `time`; the one before it holds or blends.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](double t, const Keyframe& key) { return t < key.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    // The time comparison keeps the division below from a zero span.
    if (Holds(property) || b.time <= a.time) {
        return a.value;
    }
    // For alpha keys [0, 0], [0.1, 1] and [0.6, 0], time 0.35 falls between the last two: f is
    // 0.25 / 0.5 = 0.5 and alpha is 0.5. Rotation blends as a plain number, so 350 to 10 passes
    // through 180 and not through 0.
    const auto f = static_cast<float>((time - a.time) / (b.time - a.time));
    KeyValue out;
    for (std::size_t i = 0; i < out.numbers.size(); ++i) {
        out.numbers[i] = a.value.numbers[i] + (b.value.numbers[i] - a.value.numbers[i]) * f;
    }
    return out;
}

KeyframeClip KeyframeClip::FromJson(std::string name, const nlohmann::json& json) {
    KeyframeClip clip;
    clip.m_name = std::move(name);
    const std::string where = "clip '" + clip.m_name + "'";
    if (!json.is_object()) {
        throw KeyframeClipError(where + ": must be an object with \"tracks\"");
    }
    auto tracks = json.find("tracks");
    if (tracks == json.end() || !tracks->is_array()) {
        throw KeyframeClipError(where + ": \"tracks\" must be a list");
    }
    double lastKey = 0;
    for (std::size_t t = 0; t < tracks->size(); ++t) {
        const nlohmann::json& entry = (*tracks)[t];
        const std::string at = where + ", track " + std::to_string(t);
        // The tests run from left to right, so each [] lookup happens only after contains has
        // found its key.
        if (!entry.is_object() || !entry.contains("target") || !entry["target"].is_string() ||
            !entry.contains("property") || !entry["property"].is_string() || !entry.contains("keys") ||
            !entry["keys"].is_array() || entry["keys"].empty()) {
            throw KeyframeClipError(at + ": needs \"target\", \"property\" and a non-empty list of \"keys\"");
        }
        KeyframeTrack track;
        track.target = entry["target"].get<std::string>();
        const std::string property = entry["property"].get<std::string>();
        auto known = std::find_if(std::begin(PropertyNames), std::end(PropertyNames),
                                  [&property](const PropertyName& p) { return property == p.name; });
        if (known == std::end(PropertyNames)) {
            throw KeyframeClipError(at + ": unknown property '" + property + "'");
        }
        track.property = known->property;
        for (const nlohmann::json& key : entry["keys"]) {
            if (!key.is_array() || key.size() != 2 || !key[0].is_number() || key[0].get<double>() < 0) {
                throw KeyframeClipError(at + ": a key must be [time, value] with a time of at least 0");
            }
            const double time = key[0].get<double>();
            // Equal times are allowed and make a jump: of two keys at 0.5 in the middle of a
            // track, Sample uses the second from 0.5 on.
            if (!track.keys.empty() && time < track.keys.back().time) {
                throw KeyframeClipError(at + ": key times must not go back (" + std::to_string(time) + ")");
            }
            track.keys.push_back({time, ReadValue(track.property, key[1], at)});
            lastKey = std::max(lastKey, time);
        }
        clip.m_tracks.push_back(std::move(track));
    }
    // The latest key of all tracks sets the default, so tracks ending at 0.1 and 0.6 give 0.6; an
    // empty track list gives 0. A given duration replaces it even when shorter, and playback then
    // never samples the keys beyond it.
    clip.m_duration = lastKey;
    if (auto duration = json.find("duration"); duration != json.end()) {
        if (!duration->is_number() || duration->get<double>() < 0) {
            throw KeyframeClipError(where + ": \"duration\" must be a number of at least 0");
        }
        clip.m_duration = duration->get<double>();
    }
    // Without "end" the clip keeps the EmptyPose default. Other strings are rejected, so a
    // misspelt "hold" fails on reading and does not quietly hide the parts.
    if (auto end = json.find("end"); end != json.end()) {
        if (!end->is_string() || (*end != "empty" && *end != "hold")) {
            throw KeyframeClipError(where + ": \"end\" must be \"empty\" or \"hold\"");
        }
        clip.m_end = *end == "hold" ? ClipEnd::Hold : ClipEnd::EmptyPose;
    }
    return clip;
}

} // namespace engine
