#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene_behaviour.h"

struct Mix_Chunk;

namespace engine {

// Plays one clip at a time through a mixer channel of its own (a streamed
// clip as the mixer's music, one source at a time), at its volume times the
// gains of its output group. The playback state is kept on the
// runtime's unscaled clock whether or not a device plays the samples: a
// source plays for its clip's length from Play (forever when looping), so a
// silent machine behaves the same as one with sound.
//
// Scene fields: "clip" (asset address, loaded from the default package at
// wake), "loop", "volume", "playOnAwake", "output" (a group of the runtime's
// game mixer, by path or name).
class AudioSource final : public SceneBehaviour {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    // A new clip stops what was playing.
    void SetClip(std::shared_ptr<AudioClip> clip);

    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);
    // 0..1; values outside are clamped.
    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { m_playOnAwake = playOnAwake; }

    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return m_output; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);
    // Volume times the group gains, 0..1: what the channel plays at.
    float EffectiveVolume() const;

    // Seconds into the clip; setting it while playing jumps there, otherwise
    // the next Play starts there.
    double Time() const;
    void SetTime(double seconds);

    // Starts the clip from the time set while stopped (0 otherwise); a
    // source already playing starts over.
    void Play();
    // Time goes back to 0.
    void Stop();
    bool IsPlaying() const;

    void ReadFields(FieldReader& fields) override;

    // Brings the channel up to date; the audio system calls it every frame.
    void RefreshOutput();

protected:
    void Wake() override;
    void OnDestroy() override;

private:
    double Now() const;
    // Seconds played since Play, unwrapped.
    double Played() const;
    void StartOutput(double offset);
    void StopOutput();
    // A streamed clip plays as the mixer's one music.
    void StartMusic(double offset);
    void StopMusic();

    std::shared_ptr<AudioClip> m_clip;
    std::shared_ptr<AudioMixerGroup> m_output;
    bool m_loop = false;
    float m_volume = 1;
    bool m_playOnAwake = true;

    bool m_playing = false;
    double m_startedAt = 0;
    double m_startOffset = 0;
    double m_pendingTime = 0;

    AudioDevice::Channel m_channel;
    int m_pushedVolume = -1;
    // A view into the clip's samples from an offset (SetTime).
    std::unique_ptr<Mix_Chunk> m_view;

    std::string m_clipAddress;
    std::string m_outputName;
};

} // namespace engine
