/*
 * Turns a clock and a list of keyed states into the placement and sprite of one rendered object.
 * ReadFields fills the states through AddState, Wake records the object's resting place and enters
 * the entry state, Update moves m_time on and switches states, and Play jumps to a state by name.
 * All posing goes through Pose, which does nothing until a rest place is known. Poses are written
 * as rest combined with key, so they do not add up from frame to frame.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <exception>

#include "engine/field_reader.h"
#include "engine/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"

namespace engine {

namespace {

Vec2 ReadPair(const FieldReader& fields, const nlohmann::json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        throw SceneError(fields.Context() + ": " + where + " must be [x, y]");
    }
    return {value[0].get<float>(), value[1].get<float>()};
}

// Checks one entry and builds a state from it. The index counts from 0 and identifies the entry in
// errors until its name is known; later messages carry both.
AnimatorState ReadState(const FieldReader& fields, const nlohmann::json& entry, std::size_t index) {
    const std::string where = "states[" + std::to_string(index) + "]";
    // The contains test has to come before the [] lookup, which on a const json object must not be
    // given a missing key.
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
        throw SceneError(fields.Context() + ": " + where + " needs a \"name\"");
    }
    AnimatorState state;
    state.name = entry["name"].get<std::string>();
    const std::string named = where + " (\"" + state.name + "\")";
    state.length = entry.value("length", 1.0);
    state.loop = entry.value("loop", false);
    state.next = entry.value("next", std::string());
    // Written as a negation so that NaN fails too. Update relies on a positive length when it
    // wraps time with fmod.
    if (!(state.length > 0)) {
        throw SceneError(fields.Context() + ": " + named + " needs a length above 0");
    }
    const nlohmann::json keys = entry.value("keys", nlohmann::json::array());
    if (!keys.is_array() || keys.empty()) {
        throw SceneError(fields.Context() + ": " + named + " needs at least one key");
    }
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const nlohmann::json& key = keys[k];
        const std::string at = named + " key " + std::to_string(k);
        if (!key.is_object()) {
            throw SceneError(fields.Context() + ": " + at + " must be an object");
        }
        AnimatorKey frame;
        frame.time = key.value("time", 0.0);
        frame.sprite = key.value("sprite", std::string());
        if (key.contains("offset")) {
            frame.offset = ReadPair(fields, key["offset"], at + " offset");
        }
        frame.rotation = key.value("rotation", 0.0f);
        frame.scale = key.value("scale", 1.0f);
        // Equal times are accepted: keys at 0, 0.5 and 0.5 make a jump at 0.5, while 0.5 followed
        // by 0.4 throws.
        if (!state.keys.empty() && frame.time < state.keys.back().time) {
            throw SceneError(fields.Context() + ": " + at + " comes before the key ahead of it");
        }
        state.keys.push_back(std::move(frame));
    }
    return state;
}

} // namespace

void Animator::ReadFields(FieldReader& fields) {
    fields.Read("m_renderer", m_renderer);
    fields.Read("entryState", m_entry);
    if (const nlohmann::json* states = fields.Raw("states")) {
        if (!states->is_array()) {
            fields.Fail("states", "must be a list of states");
        }
        for (std::size_t i = 0; i < states->size(); ++i) {
            AddState(ReadState(fields, (*states)[i], i));
        }
    }
}

void Animator::AddState(AnimatorState state) {
    // States built in code may bring their keys in any order, while Pose walks them by rising
    // time.
    std::sort(state.keys.begin(), state.keys.end(),
              [](const AnimatorKey& a, const AnimatorKey& b) { return a.time < b.time; });
    // Pose reads keys[0] without a check, so every stored state must have at least one key; the
    // default one has no sprite, no turn and scale 1.
    if (state.keys.empty()) {
        state.keys.emplace_back();
    }
    // A state of the same name is replaced in place, so names stay unique and the later definition
    // wins.
    auto same =
        std::find_if(m_states.begin(), m_states.end(), [&](const AnimatorState& s) { return s.name == state.name; });
    if (same != m_states.end()) {
        *same = std::move(state);
    } else {
        m_states.push_back(std::move(state));
    }
}

void Animator::SetRenderer(SpriteRenderer* renderer) {
    m_renderer.Reset(renderer);
    // Without this reset, the old object's rest place could be applied to the new renderer. Once
    // awake, Wake runs again to record the new one; a state already playing keeps its time.
    m_posed = false;
    if (HasWoken()) {
        Wake();
    }
}

const AnimatorState* Animator::FindState(std::string_view stateName) const {
    for (const AnimatorState& state : m_states) {
        if (state.name == stateName) {
            return &state;
        }
    }
    return nullptr;
}

void Animator::Wake() {
    if (m_renderer.Get() == nullptr) {
        m_renderer.Reset(GetObject().GetBehaviour<SpriteRenderer>());
    }
    // The rest place must be read before the first Pose, because Pose moves this same object.
    if (SpriteRenderer* renderer = m_renderer.Get()) {
        const SceneObject& rest = renderer->GetObject();
        m_restPosition = rest.LocalPosition();
        m_restRotation = rest.LocalRotation();
        m_restScale = rest.LocalScale();
        m_posed = true;
    }
    // A state chosen by Play before waking is kept, and its pose appears at the next Update. When
    // m_entry names no state, nothing starts.
    if (m_current.empty() && FindState(m_entry) != nullptr) {
        m_current = m_entry;
        m_time = 0;
        Pose();
    }
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const AnimatorState* state = FindState(stateName);
    if (state == nullptr || layer != 0) {
        EngineLog::Error("animator '" + GetObject().Path() + "': no state '" + std::string(stateName) + "' on layer " +
                         std::to_string(layer));
        return;
    }
    m_current = state->name;
    // Half of a 2 second state starts at second 1, and a normalizedTime of 3 is clamped to the
    // end. From the end, the next Update loops, hands over or holds.
    m_time = std::clamp(static_cast<double>(normalizedTime), 0.0, 1.0) * state->length;
    Pose();
}

void Animator::Update() {
    const AnimatorState* state = FindState(m_current);
    if (state == nullptr) {
        return;
    }
    m_time += GetRuntime().GetTime().DeltaTime();
    if (m_time >= state->length) {
        if (state->loop) {
            // Keeps the time past the end: with length 0.8, an m_time of 1.0 goes on at 0.2.
            m_time = std::fmod(m_time, state->length);
        } else {
            // Played through: whatever follows starts from its own start,
            // carrying the time past the end.
            const double over = m_time - state->length;
            const std::string& next = state->next.empty() ? m_entry : state->next;
            // With length 1.0 and m_time 1.1, over is 0.1, and that is where the follower starts.
            // A looping follower wraps a larger rest; a one-shot is capped at its own length, so
            // one update hands over at most once. A missing follower, or the state itself, leaves
            // the last pose held.
            if (const AnimatorState* following = FindState(next); following != nullptr && following != state) {
                m_current = following->name;
                m_time = following->loop ? std::fmod(over, following->length) : std::min(over, following->length);
            } else {
                m_time = state->length;
            }
        }
    }
    Pose();
}

void Animator::Pose() {
    const AnimatorState* state = FindState(m_current);
    SpriteRenderer* renderer = m_renderer.Get();
    if (state == nullptr || renderer == nullptr || !m_posed) {
        return;
    }
    const std::vector<AnimatorKey>& keys = state->keys;
    std::size_t at = 0;
    // Stops at the last key that is not after m_time: with keys at 0, 0.2 and 0.6, an m_time of
    // 0.3 gives at = 1.
    while (at + 1 < keys.size() && keys[at + 1].time <= m_time) {
        ++at;
    }
    const AnimatorKey& key = keys[at];
    Vec2 offset = key.offset;
    float rotation = key.rotation;
    float scale = key.scale;
    if (at + 1 < keys.size()) {
        const AnimatorKey& to = keys[at + 1];
        const double span = to.time - key.time;
        // In the same example t is (0.3 - 0.2) / 0.4 = 0.25, a quarter of the way to the next key.
        // Past the last key this block is skipped and that key is held.
        const auto t = static_cast<float>(span > 0 ? (m_time - key.time) / span : 1.0);
        offset = {Lerp(key.offset.x, to.offset.x, t), Lerp(key.offset.y, to.offset.y, t)};
        rotation = Lerp(key.rotation, to.rotation, t);
        scale = Lerp(key.scale, to.scale, t);
    }
    // Through the setters, which tell the layout only of a real move: a
    // held pose leaves it clean.
    SceneObject& posed = renderer->GetObject();
    posed.SetLocalPosition(m_restPosition + offset);
    posed.SetLocalRotation(m_restRotation + rotation);
    posed.SetLocalScale(m_restScale * scale);

    // The latest sprite named up to this key counts, so keys "a", "" and "b" still show "a" at the
    // second. A state that has named none so far leaves the shown sprite alone.
    const std::string* sprite = nullptr;
    for (std::size_t i = 0; i <= at; ++i) {
        if (!keys[i].sprite.empty()) {
            sprite = &keys[i].sprite;
        }
    }
    if (sprite == nullptr || *sprite == m_shownSprite) {
        return;
    }
    // Noted before loading, so an address that fails is tried and logged once instead of on every
    // frame it stays current.
    m_shownSprite = *sprite;
    try {
        renderer->SetSprite(GetRuntime().GetService<SpriteLibrary>().Load(*sprite));
    } catch (const std::exception& e) {
        EngineLog::Error("animator '" + GetObject().Path() + "' state '" + state->name + "': " + e.what());
    }
}

} // namespace engine
