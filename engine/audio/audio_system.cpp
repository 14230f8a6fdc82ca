/*
 * Keeps a runtime's mixers and played sources, and refreshes those sources in a step added to the
 * Audio phase. The constructor makes the default mixer first, and DefaultMixer relies on it
 * staying at the front. Sources add themselves through Track when they play.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"

namespace engine {

AudioSystem::AudioSystem(Runtime& runtime) {
    m_mixers.push_back(AudioMixer::CreateGameMixer(std::string(DefaultMixerName)));
    // Found each frame instead of capturing `this`: the runtime frees its
    // services before the steps that would call them.
    runtime.AddStep(FramePhase::Audio, [](Runtime& rt) {
        if (auto* system = rt.FindService<AudioSystem>()) {
            system->Refresh();
        }
    });
}

AudioSystem::~AudioSystem() = default;

std::shared_ptr<AudioMixer> AudioSystem::FindMixer(std::string_view name) const {
    for (const auto& mixer : m_mixers) {
        if (mixer->Name() == name) {
            return mixer;
        }
    }
    return nullptr;
}

void AudioSystem::AddMixer(std::shared_ptr<AudioMixer> mixer) {
    for (auto& existing : m_mixers) {
        if (existing->Name() == mixer->Name()) {
            // Replaced in place, so a new default mixer keeps the front position. Sources already
            // routed to the old mixer's groups keep those groups.
            existing = std::move(mixer);
            return;
        }
    }
    m_mixers.push_back(std::move(mixer));
}

void AudioSystem::Track(AudioSource& source) {
    // A source calls this on every Play, so repeats are ignored.
    for (const auto& tracked : m_sources) {
        if (tracked == &source) {
            return;
        }
    }
    m_sources.emplace_back(&source);
}

void AudioSystem::Refresh() {
    // References to destroyed sources read as null and must go before the loop dereferences them.
    std::erase_if(m_sources, [](const ObjectRef<AudioSource>& source) { return source == nullptr; });
    for (const auto& source : m_sources) {
        source->RefreshOutput();
    }
}

} // namespace engine
