/*
 * Checks what the audio device promises with and without a working driver. One test forces the
 * open to fail and expects silent output, a single warning and clips that still know their length;
 * the other needs a device and follows channels through reserve, release and close. The device
 * state is reached through static calls and so is shared, which is why the first test restores the
 * environment and closes the device when its block ends.
 */
#include "engine/audio/audio_device.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/log.h"
#include "tests/engine/audio/test_sounds.h"

namespace {

using engine::AudioDevice;
using engine::AudioOutput;

// Points SDL at an audio driver that does not exist, so no device opens;
// puts the caller's driver back and closes the device on the way out.
class NoAudioDevice {
public:
    // The old value is copied into a string before setenv, since the pointer from getenv may not
    // outlive a change to the variable. Closing first makes the next Ensure open again and so meet
    // the bad driver name.
    NoAudioDevice() {
        if (const char* driver = std::getenv("SDL_AUDIODRIVER")) {
            m_previous = driver;
        }
        AudioDevice::Close();
        ::setenv("SDL_AUDIODRIVER", "xx_no_such_driver", 1);
    }
    ~NoAudioDevice() {
        AudioDevice::Close();
        if (m_previous) {
            ::setenv("SDL_AUDIODRIVER", m_previous->c_str(), 1);
        } else {
            ::unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    // Empty when the variable was not set, in which case the destructor unsets it instead of
    // setting it to an empty string.
    std::optional<std::string> m_previous;
};

TEST(AudioDeviceTest, WithoutADeviceSoundIsSilentAndSaidSoOnce) {
    engine::LogCapture log;
    testsupport::TempSounds sounds;
    {
        NoAudioDevice none;
        EXPECT_EQ(AudioDevice::Ensure(), AudioOutput::Silent);
        EXPECT_EQ(AudioDevice::Ensure(), AudioOutput::Silent);
        EXPECT_EQ(AudioDevice::ReserveChannel().index, -1);
        EXPECT_FALSE(AudioDevice::IsOpen());

        // Clips still import, with their lengths read from the files.
        auto wav = engine::AudioClip::Import(sounds.Wav("tone.wav", 0.25));
        EXPECT_EQ(wav->Chunk(), nullptr);
        EXPECT_NEAR(wav->Length(), 0.25, 0.001);
        auto ogg = engine::AudioClip::Import(testsupport::ShippedAssets() / "audio" / "bgm.ogg");
        EXPECT_NEAR(ogg->Length(), 24.0, 0.05);

        std::size_t lines = 0;
        for (const auto& entry : log.Entries()) {
            lines += entry.text.find("no audio device") != std::string::npos ? 1 : 0;
        }
        // Two Ensure calls, a reservation and two imports have run by now, yet the warning must
        // appear once.
        EXPECT_EQ(lines, 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "sound plays silently"));
    }
}

TEST(AudioDeviceTest, ChannelsAreReusedAndGoStaleWithTheOpening) {
    if (AudioDevice::Ensure() != AudioOutput::Device) {
        GTEST_SKIP() << "no audio device, not even the dummy driver";
    }
    AudioDevice::Channel first = AudioDevice::ReserveChannel();
    AudioDevice::Channel second = AudioDevice::ReserveChannel();
    EXPECT_NE(first.index, second.index);
    AudioDevice::ReleaseChannel(first);
    EXPECT_EQ(AudioDevice::ReserveChannel().index, first.index);
    AudioDevice::Close();
    EXPECT_FALSE(AudioDevice::IsCurrent(second));
    AudioDevice::ReleaseChannel(second); // stale: ignored
    EXPECT_EQ(AudioDevice::Ensure(), AudioOutput::Device);
    // Reopening must not bring a channel of the earlier opening back to life, even where the index
    // is the same.
    EXPECT_FALSE(AudioDevice::IsCurrent(second));
}

} // namespace
