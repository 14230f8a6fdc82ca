#pragma once

#include <cstdint>

namespace engine {

enum class AudioOutput { Device, Silent };

// The process's sound output: SDL's audio subsystem and the mixer, opened on
// first use (clip import or play). When no device opens (no sound card, a
// bad SDL_AUDIODRIVER) sound is silent: the failure is logged once, clips
// still import and sources still keep their playback state on the clock.
// Silence lasts until Close; the next use then tries again. Thread-safe
// (clips may be imported off the main thread).
class AudioDevice {
public:
    struct Format {
        int frequency = 0;
        int channels = 0;
        int bytesPerSample = 0;
        int FrameBytes() const { return channels * bytesPerSample; }
    };

    static AudioOutput Ensure();
    static bool IsOpen();
    // Valid while open.
    static Format OutputFormat();
    // Closes the mixer and the audio subsystem; every channel stops.
    static void Close();

    // A mixer channel of one's own. It belongs to the opening of the device
    // it was taken in: after a Close it is stale and must be taken anew.
    struct Channel {
        int index = -1;
        std::uint64_t opening = 0;
    };
    // An invalid channel (index -1) when silent.
    static Channel ReserveChannel();
    // Stops it and hands it back; a stale or invalid channel is ignored.
    static void ReleaseChannel(Channel channel);
    static bool IsCurrent(Channel channel);
};

} // namespace engine
