/*
 * Checks the mixer's decibel conversion, its tree of groups, its exposed volume parameters and the
 * way gain combines down the tree. Groups are found by name or by path, exposed names set a
 * group's volume in decibels, and a group's gain is its own factor times those of its parents.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::AudioMixer;

TEST(AudioMixerTest, DecibelsToGain) {
    struct Case {
        float db;
        float gain;
    };
    // The gain is 10 to the power db / 20, so -20 gives 0.1 and -65 gives 0.000562. At -80 the
    // formula alone would give 0.0001, which the tolerance of 1e-5 rejects: the conversion has to
    // cut off to zero there.
    const Case cases[] = {{0, 1.0f},   {-6, 0.501187f}, {-20, 0.1f},     {10, 3.162278f},
                          {-80, 0.0f}, {-100, 0.0f},    {-65, 0.000562f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.db);
        EXPECT_NEAR(AudioMixer::DbToGain(c.db), c.gain, 1e-5f);
    }
}

TEST(AudioMixerTest, GameMixerOffersMasterThenItsThreeGroups) {
    auto mixer = AudioMixer::CreateGameMixer("Game");
    std::vector<std::string> paths;
    for (const auto& group : mixer->FindMatchingGroups("Master")) {
        paths.push_back(group->Path());
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"Master", "Master/BGM", "Master/EFFECT", "Master/UIEFFECT"}));
    EXPECT_EQ(mixer->FindMatchingGroups("Master/BGM").size(), 1u);
    EXPECT_TRUE(mixer->FindMatchingGroups("Mast").empty()); // whole names only
    EXPECT_EQ(mixer->FindGroup("EFFECT"), mixer->FindGroup("Master/EFFECT"));
    EXPECT_EQ(mixer->FindGroup("Nope"), nullptr);
}

TEST(AudioMixerTest, ExposedVolumesSetTheirGroupsInDecibels) {
    auto mixer = AudioMixer::CreateGameMixer("Game");
    auto bgm = mixer->FindGroup("BGM");
    for (const char* name : {"BGMVolume", "EFFECTVolume", "UIEFFECTVolume"}) {
        // Starts at a value no group has, so a GetFloat that returns true without writing is
        // caught.
        float value = 99;
        EXPECT_TRUE(mixer->GetFloat(name, value)) << name;
        EXPECT_EQ(value, 0) << name;
    }
    EXPECT_TRUE(mixer->SetFloat("BGMVolume", -6));
    EXPECT_NEAR(bgm->Gain(), 0.5f, 0.002f);
    EXPECT_TRUE(mixer->SetFloat("BGMVolume", -80));
    EXPECT_EQ(bgm->Gain(), 0);

    float value = 0;
    EXPECT_FALSE(mixer->SetFloat("MusicVolume", -10)); // not exposed: nothing changes
    EXPECT_FALSE(mixer->GetFloat("MusicVolume", value));
    // NaN is refused and leaves the last good value, -80, in place.
    EXPECT_FALSE(mixer->SetFloat("BGMVolume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(mixer->GetFloat("BGMVolume", value));
    EXPECT_EQ(value, -80);
}

TEST(AudioMixerTest, GainMultipliesThroughTheParents) {
    AudioMixer mixer("Nested");
    auto music = mixer.AddGroup("Music", mixer.Master());
    auto quiet = mixer.AddGroup("Quiet", music);
    mixer.ExposeVolume("MasterVolume", mixer.Master());
    mixer.SetFloat("MasterVolume", -20);
    quiet->SetVolumeDb(-6);
    EXPECT_EQ(quiet->Path(), "Master/Music/Quiet");
    // Master at -20 dB gives 0.1, Music at its default gives 1 and Quiet at -6 dB gives 0.501187,
    // about 0.0501 together.
    EXPECT_NEAR(quiet->Gain(), 0.1f * 0.501187f, 1e-5f);
    EXPECT_NEAR(music->Gain(), 0.1f, 1e-6f);
}

} // namespace
