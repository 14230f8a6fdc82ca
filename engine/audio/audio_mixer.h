#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One group of a mixer: a volume in decibels applied to everything routed
// through it and through its children. A group keeps its parent alive, so a
// source routed to it stays valid whatever happens to the mixer.
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent);

    const std::string& Name() const { return m_name; }
    // From the master group: "Master/BGM".
    std::string Path() const;
    const std::shared_ptr<AudioMixerGroup>& Parent() const { return m_parent; }

    float VolumeDb() const { return m_volumeDb; }
    void SetVolumeDb(float volumeDb) { m_volumeDb = volumeDb; }
    // The linear gain of this group times its parents' (1: unchanged).
    float Gain() const;

private:
    std::string m_name;
    std::shared_ptr<AudioMixerGroup> m_parent;
    float m_volumeDb = 0;
};

// A tree of mixer groups under "Master" with exposed float parameters,
// each bound to one group's volume in decibels. Main thread only.
class AudioMixer {
public:
    // Attenuation at or below which a group is silent.
    static constexpr float SilentDb = -80;
    // Decibels to a linear gain: 0 dB is 1, -6 dB about 0.5, SilentDb or
    // less 0.
    static float DbToGain(float volumeDb);

    explicit AudioMixer(std::string name);

    // A mixer with Master and, under it, BGM, EFFECT and UIEFFECT, whose
    // volumes are exposed as BGMVolume, EFFECTVolume and UIEFFECTVolume.
    static std::shared_ptr<AudioMixer> CreateGameMixer(std::string name);

    const std::string& Name() const { return m_name; }
    const std::shared_ptr<AudioMixerGroup>& Master() const { return m_groups.front(); }
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, const std::shared_ptr<AudioMixerGroup>& parent);
    // By path ("Master/BGM") or, failing that, by name ("BGM").
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view pathOrName) const;
    // The groups at `subPath` and below it, in the mixer's order: the order
    // they were added, so a parent comes before its children.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;

    // Binds an exposed parameter to a group's volume.
    void ExposeVolume(std::string parameter, std::shared_ptr<AudioMixerGroup> group);
    // False (nothing changes) for a name the mixer does not expose or a
    // value that is not a number.
    bool SetFloat(std::string_view parameter, float value);
    bool GetFloat(std::string_view parameter, float& value) const;

private:
    struct Exposed {
        std::string name;
        std::shared_ptr<AudioMixerGroup> group;
    };
    const Exposed* FindExposed(std::string_view parameter) const;

    std::string m_name;
    std::vector<std::shared_ptr<AudioMixerGroup>> m_groups;
    std::vector<Exposed> m_exposed;
};

} // namespace engine
