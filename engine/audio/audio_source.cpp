/*
 * Plays a clip in two layers: a clock record that decides whether and where the source is playing,
 * and the mixer output that follows it. Play, SetTime and SetLoop restart the record at an offset
 * and then call StartOutput, which picks the music stream or a channel. RefreshOutput retires a
 * clip that has run out and sends changed volumes to the mixer. Streamed clips share g_musicOwner,
 * and a source that loses the music to another keeps running on its clock alone.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include <SDL_mixer.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/asset_package_system.h"
#include "engine/audio/audio_system.h"
#include "engine/field_reader.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"

namespace engine {
namespace {

// The clock is a sum of frame times; a clip ends on the frame that reaches
// its length, not one later for want of a rounding.
constexpr double EndTolerance = 1e-6;

// The mixer streams one music at a time: the source whose streamed clip
// plays now (main thread only).
AudioSource* g_musicOwner = nullptr;

// Scales to the mixer's whole steps: 0.5 * 128 gives 64. The result is never negative, which
// leaves -1 free to mean that no volume has been pushed.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

// The constructor and destructor are defined here because m_view needs the complete Mix_Chunk
// type, which the header only declares.
AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    // The channel stops before the sample view it may be reading goes.
    AudioDevice::ReleaseChannel(m_channel);
    StopMusic();
}

void AudioSource::StopMusic() {
    // Only the owner may halt the music; otherwise stopping one source would cut off another's
    // stream.
    if (g_musicOwner == this) {
        g_musicOwner = nullptr;
        if (AudioDevice::IsOpen()) {
            Mix_HaltMusic();
        }
    }
}

void AudioSource::StartMusic(double offset) {
    if (g_musicOwner != nullptr && g_musicOwner != this) {
        g_musicOwner->m_pushedVolume = -1; // its music is cut off by this one
    }
    g_musicOwner = this;
    m_pushedVolume = MixVolume(EffectiveVolume());
    Mix_VolumeMusic(m_pushedVolume);
    // The loop counts differ by call: playing once is 1 for music here but 0 for a channel in
    // StartOutput, while -1 repeats forever in both.
    if (Mix_PlayMusic(m_clip->Music(), m_loop ? -1 : 1) < 0) {
        EngineLog::Warning("AudioSource '" + GetObject().Path() + "': cannot stream clip '" + m_clip->Name() +
                           "': " + Mix_GetError());
        return;
    }
    if (offset > 0 && Mix_SetMusicPosition(offset) != 0) {
        EngineLog::Warning("AudioSource '" + GetObject().Path() + "': cannot seek clip '" + m_clip->Name() + "' to " +
                           std::to_string(offset) + " s: " + Mix_GetError());
    }
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) {
        return;
    }
    // The old clip's output is stopped while m_clip still holds it, before the pointer is
    // replaced.
    if (m_playing) {
        m_playing = false;
        StopOutput();
    }
    m_clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == m_loop) {
        return;
    }
    if (!IsPlaying()) {
        m_loop = loop;
        return;
    }
    // The mixer cannot change a channel's looping as it plays: go on from
    // where the clip stands with the new setting.
    const double at = Time();
    m_loop = loop;
    m_startOffset = at;
    m_startedAt = Now();
    StartOutput(at);
}

void AudioSource::SetVolume(float volume) {
    // NaN is handled apart because clamp would let it through.
    m_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    RefreshOutput();
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    m_output = std::move(group);
    RefreshOutput();
}

float AudioSource::EffectiveVolume() const {
    const float gain = m_output ? m_output->Gain() : 1.0f;
    // Group gains can exceed 1 for positive decibels, so the product is clamped again: 0.5 at +20
    // dB would be 5 and becomes 1.
    return std::clamp(m_volume * gain, 0.0f, 1.0f);
}

double AudioSource::Now() const {
    return GetRuntime().GetTime().UnscaledTime();
}

double AudioSource::Played() const {
    return Now() - m_startedAt;
}

// Worked out from the clock, so it can turn false before RefreshOutput clears m_playing. Started
// at 1 s, a 3 s clip ends once 2 s have been played.
bool AudioSource::IsPlaying() const {
    if (!m_playing || m_clip == nullptr) {
        return false;
    }
    return m_loop || m_startOffset + Played() + EndTolerance < m_clip->Length();
}

double AudioSource::Time() const {
    if (!IsPlaying()) {
        return m_pendingTime;
    }
    const double at = m_startOffset + Played();
    const double length = m_clip->Length();
    // The zero-length check keeps fmod from dividing by zero.
    return m_loop && length > 0 ? std::fmod(at, length) : at;
}

void AudioSource::SetTime(double seconds) {
    // Without a clip the length is 0, so any requested time becomes 0.
    const double length = m_clip ? m_clip->Length() : 0.0;
    const double at = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, length);
    if (!IsPlaying()) {
        m_pendingTime = at;
        return;
    }
    m_startOffset = at;
    m_startedAt = Now();
    StartOutput(at);
}

void AudioSource::Play() {
    if (m_clip == nullptr) {
        return;
    }
    // Joins the per-frame refresh, which notices the end of the clip and follows group volume
    // changes.
    AudioSystem::Of(GetRuntime()).Track(*this);
    const double at = m_pendingTime;
    // The pending time serves one Play; the next starts from 0 unless SetTime is called again
    // while stopped.
    m_pendingTime = 0;
    m_playing = true;
    m_startOffset = at;
    m_startedAt = Now();
    StartOutput(at);
}

void AudioSource::Stop() {
    m_playing = false;
    m_pendingTime = 0;
    StopOutput();
}

// Changes only the output and never the clock record, so an early return here leaves the source
// playing silently.
void AudioSource::StartOutput(double offset) {
    if (m_clip != nullptr && m_clip->Music() != nullptr && AudioDevice::IsOpen()) {
        StopOutput();
        StartMusic(offset);
        return;
    }
    if (m_clip == nullptr || m_clip->Chunk() == nullptr) {
        StopOutput();
        return; // silent: the clock alone plays it
    }
    // The channel is kept between plays and taken again only when the device was closed since or
    // none was held.
    if (!AudioDevice::IsCurrent(m_channel)) {
        m_channel = AudioDevice::ReserveChannel();
        if (m_channel.index < 0) {
            return;
        }
    }
    // Halted first: the mixer may be reading the old view.
    Mix_HaltChannel(m_channel.index);
    Mix_Chunk* chunk = m_clip->Chunk();
    const AudioDevice::Format format = AudioDevice::OutputFormat();
    if (offset > 0 && format.FrameBytes() > 0) {
        // Cut to whole frames so the view starts on a frame boundary. At 44100 Hz in 16-bit
        // stereo, 0.5 s is 22050 frames, or 88200 bytes.
        const auto frames = static_cast<Uint32>(offset * format.frequency);
        const Uint32 bytes = frames * static_cast<Uint32>(format.FrameBytes());
        if (bytes >= chunk->alen) {
            return;
        }
        // A loop of a clip started past its beginning repeats from there.
        m_view = std::make_unique<Mix_Chunk>(*chunk);
        // Marks the samples as not owned by the view; they still belong to the clip's chunk.
        m_view->allocated = 0;
        m_view->abuf += bytes;
        m_view->alen -= bytes;
        chunk = m_view.get();
    }
    // Set before playback begins so the first samples already have the right level.
    m_pushedVolume = MixVolume(EffectiveVolume());
    Mix_Volume(m_channel.index, m_pushedVolume);
    if (Mix_PlayChannel(m_channel.index, chunk, m_loop ? -1 : 0) < 0) {
        EngineLog::Warning("AudioSource '" + GetObject().Path() + "': cannot play clip '" + m_clip->Name() +
                           "': " + Mix_GetError());
    }
}

void AudioSource::StopOutput() {
    if (AudioDevice::IsCurrent(m_channel)) {
        Mix_HaltChannel(m_channel.index);
    }
    StopMusic();
}

void AudioSource::RefreshOutput() {
    // The clock says the clip has ended but the flag is still set: clear it and rewind, so the
    // next Play starts at 0.
    if (m_playing && !IsPlaying()) {
        m_playing = false; // the clip ran out
        m_pendingTime = 0;
        StopOutput();
        return;
    }
    if (m_playing && g_musicOwner == this && AudioDevice::IsOpen()) {
        const int volume = MixVolume(EffectiveVolume());
        // The mixer is called only when the rounded step changes, not on every frame.
        if (volume != m_pushedVolume) {
            Mix_VolumeMusic(volume);
            m_pushedVolume = volume;
        }
        return;
    }
    if (!m_playing || !AudioDevice::IsCurrent(m_channel)) {
        return;
    }
    const int volume = MixVolume(EffectiveVolume());
    if (volume != m_pushedVolume) {
        Mix_Volume(m_channel.index, volume);
        m_pushedVolume = volume;
    }
}

void AudioSource::ReadFields(FieldReader& fields) {
    fields.Read("clip", m_clipAddress);
    fields.Read("loop", m_loop);
    fields.Read("volume", m_volume);
    // Applies the same limits as SetVolume, since the field is read straight into the member.
    m_volume = std::isnan(m_volume) ? 0.0f : std::clamp(m_volume, 0.0f, 1.0f);
    fields.Read("playOnAwake", m_playOnAwake);
    fields.Read("output", m_outputName);
}

// Resolves the names stored by ReadFields. A clip or group already set from code is kept, and a
// failed lookup is logged and leaves the source without it.
void AudioSource::Wake() {
    if (!m_clipAddress.empty() && m_clip == nullptr) {
        auto* assets = GetRuntime().FindService<AssetPackageSystem>();
        AssetPackage* package = assets != nullptr ? assets->DefaultPackage() : nullptr;
        if (package == nullptr) {
            EngineLog::Error("AudioSource '" + GetObject().Path() + "': no default asset package to load clip '" +
                             m_clipAddress + "'");
        } else {
            try {
                m_clip = package->LoadAssetSync<AudioClip>(m_clipAddress); // a failure is logged by the package
            } catch (const AssetError& e) {
                EngineLog::Error("AudioSource '" + GetObject().Path() + "': " + e.what());
            }
        }
    }
    if (!m_outputName.empty() && m_output == nullptr) {
        const auto& mixer = AudioSystem::Of(GetRuntime()).DefaultMixer();
        m_output = mixer->FindGroup(m_outputName);
        if (m_output == nullptr) {
            EngineLog::Error("AudioSource '" + GetObject().Path() + "': mixer '" + mixer->Name() + "' has no group '" +
                             m_outputName + "'");
        }
    }
    // Comes last so that playback starts with the clip loaded and the group's gain applied.
    if (m_playOnAwake && m_clip != nullptr) {
        Play();
    }
}

void AudioSource::OnDestroy() {
    Stop();
}

} // namespace engine
