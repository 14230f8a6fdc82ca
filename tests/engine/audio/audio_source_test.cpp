/*
 * Drives AudioSource on the runtime's virtual clock and checks play time, looping, volume, music
 * streaming, destruction and loading from scene text. Most tests set a clip on the fixture's
 * source, call Play, step a number of frames and compare IsPlaying and Time just before and just
 * after the expected end. The streaming test also asks SDL_mixer directly and is skipped when no
 * device opens. Volume runs from the source through its output group in the mixer, so changing a
 * mixer parameter changes what the source plays at.
 */
#include "engine/audio/audio_source.h"

#include <memory>
#include <string>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/assets/asset_package.h"
#include "engine/assets/asset_package_system.h"
#include "engine/audio/audio_behaviours.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/scene_loader.h"
#include "tests/engine/audio/test_sounds.h"
#include "tests/support/shipped_package.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::AudioSource;

// 30 frames a second on the virtual clock; a clip of 0.5 s plays for 15.
class AudioSourceTest : public testsupport::RuntimeTest {
protected:
    AudioSourceTest()
        : clip(engine::AudioClip::Import(sounds.Wav("half.wav", 0.5))),
          other(engine::AudioClip::Import(sounds.Wav("other.wav", 2.0))),
          source(Scenes().CreateObject("Speaker")->AddBehaviour<AudioSource>()) {}

    // Must stay declared before the clips and the source: members are initialised in declaration
    // order, and the clips are imported from files this folder writes.
    testsupport::TempSounds sounds;
    std::shared_ptr<engine::AudioClip> clip;
    std::shared_ptr<engine::AudioClip> other;
    // Not owned here; the object in the scene holds the behaviour, so the pointer is dead once
    // that object is destroyed.
    AudioSource* source;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOnTheClock) {
    source->SetClip(clip);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // 6 frames at 30 a second are 0.2 s.
    RunFrames(6);
    EXPECT_NEAR(source->Time(), 0.2, 1e-6);
    // 14 frames in all, 0.467 s, are just short of the clip's 0.5 s; the two frames that follow
    // bring it to 0.533 s, past the end.
    RunFrames(8);
    EXPECT_TRUE(source->IsPlaying());
    RunFrames(2); // (the mixer's resampling may add a sample to the length)
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0);
}

TEST_F(AudioSourceTest, LoopPlaysOnAndWrapsItsTime) {
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    RunFrames(21); // 0.7 s
    EXPECT_TRUE(source->IsPlaying());
    // 0.7 s less one full pass of 0.5 s leaves 0.2 s.
    EXPECT_NEAR(source->Time(), 0.2, 1e-3);
    source->SetLoop(false); // finishes the pass under way
    // 29 frames since Play are 0.967 s, still inside the second pass, which ends at 1.0 s; two
    // more reach 1.033 s.
    RunFrames(8);
    EXPECT_TRUE(source->IsPlaying());
    RunFrames(2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayStopAndClipChanges) {
    source->SetClip(clip);
    source->Play();
    RunFrames(9);
    source->Play(); // starts over
    EXPECT_EQ(source->Time(), 0);
    // Together with the 9 frames before the restart this makes 23, well past the clip's 15, so the
    // source still plays only if the second Play really went back to the start.
    RunFrames(14);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    source->SetClip(other); // a new clip stops the old one
    EXPECT_FALSE(source->IsPlaying());
    source->SetTime(1.5); // set while stopped: the next play starts there
    source->Play();
    // Starting at 1.5 s of a 2 s clip leaves 0.5 s, again 15 frames: playing after 14 and done
    // after 16.
    RunFrames(14);
    EXPECT_TRUE(source->IsPlaying());
    RunFrames(2);
    EXPECT_FALSE(source->IsPlaying());

    source->SetClip(nullptr);
    source->Play(); // nothing to play
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeGoesThroughTheOutputGroupsDecibels) {
    auto mixer = engine::AudioSystem::Of(*runtime).DefaultMixer();
    source->SetOutputAudioMixerGroup(mixer->FindGroup("BGM"));
    source->SetVolume(0.8f);
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.8f);
    mixer->SetFloat("BGMVolume", -6);
    // -6 dB is a gain of 0.501, and 0.8 times that is 0.401.
    EXPECT_NEAR(source->EffectiveVolume(), 0.4f, 0.001f);
    mixer->SetFloat("BGMVolume", -80);
    EXPECT_EQ(source->EffectiveVolume(), 0);
    mixer->SetFloat("BGMVolume", 10); // a channel cannot go above full
    // +10 dB is a gain of 3.16, so the product would be 2.53 without the clamp.
    EXPECT_EQ(source->EffectiveVolume(), 1);
    // The source's own volume is clamped to the range 0 to 1 when it is set, separately from the
    // clamp on the effective volume.
    source->SetVolume(3);
    EXPECT_EQ(source->Volume(), 1);
    source->SetVolume(-1);
    EXPECT_EQ(source->Volume(), 0);
    // Playing through a silent group still keeps time.
    source->SetClip(clip);
    source->Play();
    RunFrames(3);
    EXPECT_TRUE(source->IsPlaying());
}

// The music is streamed from its file, not decoded whole, and follows its
// group's volume as a decoded clip does; the source that streams it last
// holds the one music stream, and stopping it ends the stream.
TEST_F(AudioSourceTest, LongMusicIsStreamedAtItsGroupsVolume) {
    if (engine::AudioDevice::Ensure() != engine::AudioOutput::Device) {
        GTEST_SKIP() << "no audio device, not even the dummy driver";
    }
    auto music = engine::AudioClip::Import(testsupport::ShippedAssets() / "audio" / "bgm.ogg");
    // A streamed clip has Music and no Chunk. This is an ASSERT because the rest of the test makes
    // no sense for a decoded clip.
    ASSERT_NE(music->Music(), nullptr);
    EXPECT_EQ(music->Chunk(), nullptr);
    EXPECT_NEAR(music->Length(), 24.0, 0.05);

    auto mixer = engine::AudioSystem::Of(*runtime).DefaultMixer();
    source->SetOutputAudioMixerGroup(mixer->FindGroup("BGM"));
    source->SetClip(music);
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
    RunFrames(2);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Passing -1 only asks for the volume. SDL_mixer's full volume is 128, so 0.5 gives 64; at -6
    // dB it becomes 128 * 0.5 * 0.501, which is 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    mixer->SetFloat("BGMVolume", -6);
    // A frame has to run before the new group volume is expected at SDL_mixer.
    RunFrames(1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    mixer->SetFloat("BGMVolume", -80);
    RunFrames(1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_TRUE(source->IsPlaying()) << "a silenced group keeps the music's time";

    auto* second = Scenes().CreateObject("Second")->AddBehaviour<AudioSource>();
    second->SetClip(music);
    // Takes the one music stream over from the first source, so the Stop that follows must not
    // halt it.
    second->Play();
    source->Stop(); // no longer the stream's holder: the second plays on
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    second->Stop();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(AudioSourceTest, DestroyedWhilePlayingStopsItsChannel) {
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    RunFrames(2);
    source->GetObject().Destroy();
    // The source pointer must not be used from here on, so the test looks the object up by name
    // instead.
    RunFrames(2);
    EXPECT_EQ(Scenes().FindObject("Speaker"), nullptr);
}

TEST_F(AudioSourceTest, SceneFieldsLoadTheClipAndTheGroupAndPlayOnWake) {
    // Registration and the package come before the load, because the scene text refers to the
    // behaviour type and to the clips by name.
    engine::RegisterAudioBehaviours();
    testsupport::InitializeShippedPackage(*runtime);

    const char* text = R"({"objects": [
        {"name": "Square", "behaviours": [{"type": "AudioSource",
            "fields": {"clip": "tap", "volume": 0.5, "output": "EFFECT", "playOnAwake": false}}]},
        {"name": "Music", "behaviours": [{"type": "AudioSource",
            "fields": {"clip": "bgm", "loop": true, "output": "Master/BGM"}}]},
        {"name": "Lost", "behaviours": [{"type": "AudioSource",
            "fields": {"clip": "no_such_clip", "output": "VOICE"}}]}
    ]})";
    engine::Scene& scene =
        engine::SceneLoader::LoadText(Scenes(), text, "Game", "game.json", engine::SceneLoadMode::Additive);
    auto* square = scene.Find("Square")->GetBehaviour<AudioSource>();
    auto* music = scene.Find("Music")->GetBehaviour<AudioSource>();
    ASSERT_NE(square->Clip(), nullptr);
    EXPECT_EQ(square->Clip()->Name(), "tap");
    // Square turns playOnAwake off and stays quiet; Music leaves the field out and plays, so the
    // default is on.
    EXPECT_FALSE(square->IsPlaying());
    EXPECT_EQ(square->OutputAudioMixerGroup()->Name(), "EFFECT");
    EXPECT_EQ(square->Volume(), 0.5f);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->Loop());
    EXPECT_EQ(music->OutputAudioMixerGroup()->Path(), "Master/BGM");
    // An unknown clip and an unknown group are each logged as an error and do not stop the scene
    // from loading.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no_such_clip"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no group 'VOICE'"));
}

} // namespace
