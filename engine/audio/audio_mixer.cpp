/*
 * Turns decibel settings on a tree of groups into the linear gains that sources multiply into
 * their volume. Each group points up to its parent, and the mixer keeps a flat list of them in the
 * order they were added. SetFloat and GetFloat reach a group's volume through an exposed parameter
 * name. Gains are not cached, so a changed volume shows in the next call to Gain.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
    : m_name(std::move(name)), m_parent(std::move(parent)) {}

std::string AudioMixerGroup::Path() const {
    return m_parent ? m_parent->Path() + "/" + m_name : m_name;
}

// Walks up to the root, so two groups at -20 dB in a row give 0.1 * 0.1 = 0.01, and one silent
// ancestor makes the result 0.
float AudioMixerGroup::Gain() const {
    float gain = AudioMixer::DbToGain(m_volumeDb);
    for (const AudioMixerGroup* group = m_parent.get(); group != nullptr; group = group->m_parent.get()) {
        gain *= AudioMixer::DbToGain(group->m_volumeDb);
    }
    return gain;
}

float AudioMixer::DbToGain(float volumeDb) {
    // Written as a negated comparison so that NaN also counts as silent.
    if (!(volumeDb > SilentDb)) {
        return 0;
    }
    return std::pow(10.0f, volumeDb / 20.0f);
}

AudioMixer::AudioMixer(std::string name) : m_name(std::move(name)) {
    // Master must stay the first entry, because Master() returns the front of the list.
    m_groups.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr));
}

std::shared_ptr<AudioMixer> AudioMixer::CreateGameMixer(std::string name) {
    auto mixer = std::make_shared<AudioMixer>(std::move(name));
    for (const char* group : {"BGM", "EFFECT", "UIEFFECT"}) {
        mixer->ExposeVolume(std::string(group) + "Volume", mixer->AddGroup(group, mixer->Master()));
    }
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name,
                                                      const std::shared_ptr<AudioMixerGroup>& parent) {
    // A null parent puts the group directly under Master.
    m_groups.push_back(std::make_shared<AudioMixerGroup>(std::move(name), parent ? parent : Master()));
    return m_groups.back();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view pathOrName) const {
    // All paths are tried before any name, so an exact path wins over an earlier group that merely
    // has that name. Among groups with equal names the first added is found.
    for (const auto& group : m_groups) {
        if (group->Path() == pathOrName) {
            return group;
        }
    }
    for (const auto& group : m_groups) {
        if (group->Name() == pathOrName) {
            return group;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    for (const auto& group : m_groups) {
        const std::string path = group->Path();
        // The slash keeps matches to whole path parts: "Master/BGM" takes in "Master/BGM/Boss" but
        // not "Master/BGM2". The size check comes first so that the index stays inside the path.
        const bool below = path.size() > subPath.size() && path.compare(0, subPath.size(), subPath) == 0 &&
                           path[subPath.size()] == '/';
        if (subPath.empty() || path == subPath || below) {
            found.push_back(group);
        }
    }
    return found;
}

void AudioMixer::ExposeVolume(std::string parameter, std::shared_ptr<AudioMixerGroup> group) {
    // Exposing a name again rebinds it, so each parameter stands for one group.
    for (Exposed& exposed : m_exposed) {
        if (exposed.name == parameter) {
            exposed.group = std::move(group);
            return;
        }
    }
    m_exposed.push_back({std::move(parameter), std::move(group)});
}

// The pointer goes into m_exposed, so it must not be kept across a call to ExposeVolume, which may
// move the entries.
const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view parameter) const {
    for (const Exposed& exposed : m_exposed) {
        if (exposed.name == parameter) {
            return &exposed;
        }
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    const Exposed* exposed = FindExposed(parameter);
    if (exposed == nullptr || std::isnan(value)) {
        return false;
    }
    exposed->group->SetVolumeDb(value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    const Exposed* exposed = FindExposed(parameter);
    if (exposed == nullptr) {
        return false;
    }
    value = exposed->group->VolumeDb();
    return true;
}

} // namespace engine
