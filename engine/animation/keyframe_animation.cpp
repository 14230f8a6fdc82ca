/*
 * Plays clips by sampling them at each step and writing the values to scene objects. Wake
 * registers the animation with the KeyframeSystem, SetAnimation binds a clip's targets to objects
 * and shows its first pose, and Advance moves each busy track on until its clip ends. Apply
 * matches a state's parts to the clip's tracks by index, so both lists must keep the same order
 * and length. A null clip pointer marks a free track, which is how Advance and ClearTrack leave
 * one.
 */
#include "engine/animation/keyframe_animation.h"

#include <cmath>
#include <exception>

#include "engine/animation/keyframe_system.h"
#include "engine/field_reader.h"
#include "engine/log.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"

namespace engine {

// Clips are read first because the autoPlay check looks its name up among them. A
// KeyframeClipError is passed on through Fail, which ties its message to the "clips" field.
void KeyframeAnimation::ReadFields(FieldReader& fields) {
    if (const nlohmann::json* clips = fields.Raw("clips"); clips != nullptr) {
        if (!clips->is_object()) {
            fields.Fail("clips", "must be an object of clip name to clip");
        }
        for (const auto& [name, clip] : clips->items()) {
            try {
                AddClip(KeyframeClip::FromJson(name, clip));
            } catch (const KeyframeClipError& e) {
                fields.Fail("clips", e.what());
            }
        }
    }
    fields.Read("autoPlay", m_autoPlay);
    fields.Read("loop", m_autoLoop);
    if (!m_autoPlay.empty() && !HasClip(m_autoPlay)) {
        fields.Fail("autoPlay", "names no clip of \"clips\"");
    }
}

void KeyframeAnimation::Wake() {
    KeyframeSystem::Of(GetRuntime()).Add(*this);
    if (!m_autoPlay.empty()) {
        SetAnimation(0, m_autoPlay, m_autoLoop ? Loop::Yes : Loop::No);
    }
}

void KeyframeAnimation::AddClip(KeyframeClip clip) {
    std::string name = clip.Name();
    m_clips.insert_or_assign(std::move(name), std::move(clip));
}

bool KeyframeAnimation::HasClip(std::string_view name) const {
    return m_clips.find(name) != m_clips.end();
}

// Null for a negative track or one beyond the highest ever set. A state that is returned may still
// be free, so callers also test its clip.
KeyframeAnimation::TrackState* KeyframeAnimation::State(int track) {
    return track >= 0 && static_cast<std::size_t>(track) < m_tracks.size() ? &m_tracks[track] : nullptr;
}

const KeyframeAnimation::TrackState* KeyframeAnimation::State(int track) const {
    return track >= 0 && static_cast<std::size_t>(track) < m_tracks.size() ? &m_tracks[track] : nullptr;
}

bool KeyframeAnimation::SetAnimation(int track, std::string_view name, Loop loop) {
    auto found = m_clips.find(name);
    if (track < 0 || found == m_clips.end()) {
        EngineLog::Error("keyframe animation '" + GetObject().Path() + "': no clip '" + std::string(name) +
                         "' (track " + std::to_string(track) + ")");
        return false;
    }
    // Setting track 3 first creates tracks 0 to 2 as well; they stay free and Advance skips them.
    if (static_cast<std::size_t>(track) >= m_tracks.size()) {
        m_tracks.resize(static_cast<std::size_t>(track) + 1);
    }
    TrackState& state = m_tracks[track];
    state = TrackState{};
    // Points into m_clips. A std::map does not move its entries when others are added, so the
    // pointer outlives later AddClip calls for other names.
    state.clip = &found->second;
    state.loop = loop;
    for (const KeyframeTrack& part : state.clip->Tracks()) {
        SceneObject* object = part.target == "." ? &GetObject() : GetObject().Find(part.target);
        if (object == nullptr) {
            EngineLog::Error("keyframe animation '" + GetObject().Path() + "', clip '" + state.clip->Name() +
                             "': no part '" + part.target + "'");
        }
        // A part that was not found is stored too, as an empty reference, to keep the indexes in
        // step with the clip's tracks. Apply and ShowParts skip it.
        state.parts.push_back({ObjectRef<SceneObject>(object), part.target});
    }
    // Showing comes before applying, so that an "active" key of false at time 0 can hide its part
    // again.
    ShowParts(state, true);
    Apply(state, 0);
    return true;
}

void KeyframeAnimation::ClearTrack(int track) {
    if (TrackState* state = State(track); state != nullptr && state->clip != nullptr) {
        // Hiding has to come before the reset, which drops the list of parts. The clip's "hold"
        // setting is not consulted here.
        ShowParts(*state, false);
        *state = TrackState{};
    }
}

std::string KeyframeAnimation::CurrentAnimation(int track) const {
    const TrackState* state = State(track);
    return state != nullptr && state->clip != nullptr ? state->clip->Name() : std::string();
}

double KeyframeAnimation::TrackTime(int track) const {
    const TrackState* state = State(track);
    return state != nullptr && state->clip != nullptr ? state->time : 0;
}

bool KeyframeAnimation::IsPlaying(int track) const {
    const TrackState* state = State(track);
    return state != nullptr && state->clip != nullptr;
}

void KeyframeAnimation::AddCompleteListener(CompleteListener listener) {
    m_completeListeners.push_back(std::move(listener));
}

void KeyframeAnimation::Advance(double seconds) {
    for (std::size_t i = 0; i < m_tracks.size(); ++i) {
        TrackState& state = m_tracks[i];
        if (state.clip == nullptr) {
            continue;
        }
        state.time += seconds;
        const double duration = state.clip->Duration();
        if (state.loop == Loop::Yes) {
            // state.time itself is not wrapped, since TrackTime reports it: at 2.5 seconds a clip
            // of 1.2 is sampled at about 0.1. The test avoids fmod by zero, which gives NaN.
            Apply(state, duration > 0 ? std::fmod(state.time, duration) : 0);
            continue;
        }
        if (state.time < duration) {
            Apply(state, state.time);
            continue;
        }
        // The step may jump past the end, so the clip is sampled at exactly its duration; the time
        // left over is dropped.
        Apply(state, duration);
        if (state.clip->End() == ClipEnd::EmptyPose) {
            ShowParts(state, false);
        }
        // The name is copied and the track freed before the listeners run. They then find the
        // track idle, and a clip they set on it is not wiped out afterwards.
        const std::string finished = state.clip->Name();
        state = TrackState{};
        // A listener may set the next clip, on this track or another.
        const std::vector<CompleteListener> listeners = m_completeListeners;
        // A listener's SetAnimation can resize m_tracks, so the state reference must not be used
        // from here on. A clip it sets on a higher track is still advanced in this pass; one on
        // this or a lower track waits for the next step.
        for (const CompleteListener& listener : listeners) {
            listener(static_cast<int>(i), finished);
        }
    }
}

void KeyframeAnimation::ShowParts(TrackState& state, bool visible) {
    for (const Part& part : state.parts) {
        SceneObject* object = part.object.Get();
        // The animation's own object stays: hiding it would stop the clock.
        if (object != nullptr && object != &GetObject()) {
            object->SetActive(visible);
        }
    }
}

// Keeps each sprite by address, so that sampling a sprite track at every step does not go to the
// library each time.
std::shared_ptr<Sprite> KeyframeAnimation::LoadSprite(const std::string& address) {
    if (auto found = m_sprites.find(address); found != m_sprites.end()) {
        return found->second;
    }
    std::shared_ptr<Sprite> sprite;
    try {
        sprite = GetRuntime().GetService<SpriteLibrary>().Load(address);
    } catch (const std::exception& e) {
        EngineLog::Error("keyframe animation '" + GetObject().Path() + "': " + e.what());
    }
    // A failed load is stored as null, so the address is logged once per animation and not tried
    // again.
    m_sprites.emplace(address, sprite);
    return sprite;
}

void KeyframeAnimation::Apply(TrackState& state, double clipTime) {
    const std::vector<KeyframeTrack>& tracks = state.clip->Tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        SceneObject* object = state.parts[i].object.Get();
        if (object == nullptr) {
            continue;
        }
        const KeyframeTrack& track = tracks[i];
        const KeyValue value = track.Sample(clipTime);
        const auto& n = value.numbers;
        // Looked up only by the tracks that drive it: a moving part has none.
        auto renderer = [object] { return object->GetBehaviour<SpriteRenderer>(); };
        // The layout of the numbers depends on the property and must match what ReadValue in the
        // clip reader stores.
        switch (track.property) {
        case KeyProperty::Position:
            object->SetLocalPosition({n[0], n[1]});
            break;
        case KeyProperty::Scale:
            object->SetLocalScale(n[0]);
            break;
        case KeyProperty::Rotation:
            object->SetLocalRotation(n[0]);
            break;
        case KeyProperty::Active:
            if (object != &GetObject()) {
                object->SetActive(n[0] > 0.5f);
            }
            break;
        case KeyProperty::Alpha:
            if (SpriteRenderer* drawn = renderer()) {
                // Only alpha is replaced, so a tint set elsewhere survives. A color track writes
                // all four channels; if both drive one part, the later track decides the alpha.
                Color color = drawn->GetColor();
                color.a = n[0];
                drawn->SetColor(color);
            }
            break;
        case KeyProperty::Color:
            if (SpriteRenderer* drawn = renderer()) {
                drawn->SetColor({n[0], n[1], n[2], n[3]});
            }
            break;
        case KeyProperty::Sprite:
            if (SpriteRenderer* drawn = renderer()) {
                drawn->SetSprite(LoadSprite(value.sprite));
            }
            break;
        }
    }
}

} // namespace engine
