/*
 * Opens SDL's audio subsystem and the mixer on demand and lends out mixer channels. All state sits
 * in one DeviceState, which each public method locks before touching. Ensure and ReserveChannel
 * open a closed device; a failed open turns it Silent, and it is not tried again until Close puts
 * it back to Closed. Each successful opening gets a new number, and a channel counts only while
 * its number matches.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/log.h"

namespace engine {
namespace {

constexpr int Frequency = 44100;
constexpr int ChunkSize = 1024;

enum class State { Closed, Open, Silent };

struct DeviceState {
    std::mutex mutex;
    State state = State::Closed;
    AudioDevice::Format format;
    // Counts successful openings; Close does not reset it. The first opening is 1, so a default
    // Channel, with opening 0, never matches an open device.
    std::uint64_t opening = 0;
    // Indices 0 to allocated - 1 have been handed out at least once in this opening; freeChannels
    // lists those given back since.
    int allocated = 0;
    std::vector<int> freeChannels;
};

DeviceState& Device() {
    static DeviceState device;
    return device;
}

void GoSilent(DeviceState& device, const std::string& why) {
    device.state = State::Silent;
    EngineLog::Warning("Audio: no audio device could be opened (" + why + "); sound plays silently");
}

// The caller holds device.mutex, which is not recursive, so nothing here may call a public
// AudioDevice method.
void OpenLocked(DeviceState& device) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        GoSilent(device, std::string("SDL audio: ") + SDL_GetError());
        return;
    }
    // OGG decoding may come from a plug-in the mixer loads on demand; a
    // missing one shows as a decode error naming the file later.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(Frequency, MIX_DEFAULT_FORMAT, 2, ChunkSize) != 0) {
        // Copied before the clean-up, whose calls may overwrite the shared SDL error text.
        std::string why = std::string("mixer: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        GoSilent(device, why);
        return;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // 16-bit stereo gives 16 / 8 = 2 bytes per sample, so FrameBytes is 4.
    device.format = {frequency, channels, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8)};
    device.state = State::Open;
    ++device.opening;
    device.allocated = 0;
    device.freeChannels.clear();
    // The mixer opens with channels of its own; dropping them keeps its count equal to
    // `allocated`.
    Mix_AllocateChannels(0);
}

} // namespace

AudioOutput AudioDevice::Ensure() {
    DeviceState& device = Device();
    std::lock_guard lock(device.mutex);
    if (device.state == State::Closed) {
        OpenLocked(device);
    }
    return device.state == State::Open ? AudioOutput::Device : AudioOutput::Silent;
}

bool AudioDevice::IsOpen() {
    DeviceState& device = Device();
    std::lock_guard lock(device.mutex);
    return device.state == State::Open;
}

AudioDevice::Format AudioDevice::OutputFormat() {
    DeviceState& device = Device();
    std::lock_guard lock(device.mutex);
    return device.format;
}

void AudioDevice::Close() {
    DeviceState& device = Device();
    std::lock_guard lock(device.mutex);
    if (device.state == State::Open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    device.state = State::Closed;
    device.allocated = 0;
    device.freeChannels.clear();
    device.format = {};
}

AudioDevice::Channel AudioDevice::ReserveChannel() {
    DeviceState& device = Device();
    std::lock_guard lock(device.mutex);
    if (device.state == State::Closed) {
        OpenLocked(device);
    }
    if (device.state != State::Open) {
        return {};
    }
    if (!device.freeChannels.empty()) {
        int index = device.freeChannels.back();
        device.freeChannels.pop_back();
        return {index, device.opening};
    }
    // With 3 channels allocated the mixer grows to 4, and the caller gets the new index 3.
    Mix_AllocateChannels(device.allocated + 1);
    return {device.allocated++, device.opening};
}

void AudioDevice::ReleaseChannel(Channel channel) {
    DeviceState& device = Device();
    std::lock_guard lock(device.mutex);
    if (device.state != State::Open || channel.opening != device.opening || channel.index < 0 ||
        channel.index >= device.allocated) {
        return;
    }
    Mix_HaltChannel(channel.index);
    // A channel released twice must be listed once, or two later callers would share it.
    if (std::find(device.freeChannels.begin(), device.freeChannels.end(), channel.index) == device.freeChannels.end()) {
        device.freeChannels.push_back(channel.index);
    }
}

bool AudioDevice::IsCurrent(Channel channel) {
    DeviceState& device = Device();
    std::lock_guard lock(device.mutex);
    return device.state == State::Open && channel.index >= 0 && channel.opening == device.opening;
}

} // namespace engine
