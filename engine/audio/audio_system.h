#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/object.h"
#include "engine/runtime.h"

namespace engine {

class AudioSource;

// The sound of one runtime: its mixers by name (the game's mixer,
// DefaultMixerName, is made at start) and the sources that have played, whose
// channel volumes it brings up to date with their groups once per frame, at
// the Audio phase. Main thread only.
class AudioSystem final : public RuntimeService {
public:
    static constexpr std::string_view DefaultMixerName = "MainMixer";

    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem() override;

    static AudioSystem& Of(Runtime& runtime) { return runtime.GetService<AudioSystem>(); }

    const std::shared_ptr<AudioMixer>& DefaultMixer() const { return m_mixers.front(); }
    // Null when no mixer has that name.
    std::shared_ptr<AudioMixer> FindMixer(std::string_view name) const;
    // Replaces a mixer of the same name.
    void AddMixer(std::shared_ptr<AudioMixer> mixer);

    // Sources join when they first play; destroyed ones drop out.
    void Track(AudioSource& source);
    void Refresh();

private:
    std::vector<std::shared_ptr<AudioMixer>> m_mixers;
    std::vector<ObjectRef<AudioSource>> m_sources;
};

} // namespace engine
