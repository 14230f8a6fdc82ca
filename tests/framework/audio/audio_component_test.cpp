/*
 * Checks AudioComponent, which plays clips through named AudioSource children and sets mixer
 * volumes per kind of sound. A source is created on the first PlayAudio for a name and reused
 * afterwards, button clicks included, so the tests look at the child objects, their mixer groups
 * and how long they play. The later tests load the component from scene JSON, where mixer and
 * click clip are given by name, and follow what remains usable when its wake fails. Errors are
 * read from the fixture's log.
 */
#include "framework/audio/audio_component.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_package.h"
#include "engine/assets/asset_package_system.h"
#include "engine/audio/audio_behaviours.h"
#include "engine/audio/audio_system.h"
#include "engine/scene_loader.h"
#include "framework/audio/audio_types.h"
#include "framework/game_entry.h"
#include "tests/engine/audio/test_sounds.h"
#include "tests/support/framework_fixture.h"

namespace {

using engine::AudioSource;
using TamsuFramework::Runtime::GameEntry;
using TamsuFramework::Runtime::Component::AudioComponent;
using TamsuFramework::Runtime::Component::AudioGroupType;

// 30 frames a second; the clips last 0.5 s (15 frames) and 1 s.
class AudioComponentTest : public testsupport::FrameworkTest {
protected:
    AudioComponentTest()
        : shortClip(engine::AudioClip::Import(sounds.Wav("short.wav", 0.5))),
          longClip(engine::AudioClip::Import(sounds.Wav("long.wav", 1.0))) {
        // Both registrations come before any test loads a scene that refers to "AudioComponent" by
        // its type name.
        RegisterAudioTypes();
        engine::RegisterAudioBehaviours();
    }

    AudioComponent& MakeComponent() {
        auto* component = Scenes().CreateObject("Audio")->AddBehaviour<AudioComponent>();
        // The click uses the long clip, so a test that first plays the short one can tell which of
        // them the source holds.
        component->btn_clip = longClip;
        return *component;
    }
    // `holder` is the child's full name, which is the source name passed to PlayAudio plus
    // "Audio": "Hit" is found as "HitAudio". Returns null when no such child has been made.
    AudioSource* SourceOn(const AudioComponent& component, const std::string& holder) {
        engine::SceneObject* object = component.GetObject().Find(holder);
        return object != nullptr ? object->GetBehaviour<AudioSource>() : nullptr;
    }
    float Parameter(const char* name) {
        float value = 0;
        // An unknown parameter fails the test here but still returns 0, so the caller's comparison
        // also runs.
        EXPECT_TRUE(Mixer().GetFloat(name, value)) << name;
        return value;
    }
    engine::AudioMixer& Mixer() { return *engine::AudioSystem::Of(*runtime).DefaultMixer(); }

    // Must stay declared before the clips: members are initialized in declaration order, and the
    // clip initializers call sounds.Wav.
    testsupport::TempSounds sounds;
    std::shared_ptr<engine::AudioClip> shortClip;
    std::shared_ptr<engine::AudioClip> longClip;
};

TEST_F(AudioComponentTest, RegistersWhenItWakes) {
    AudioComponent& component = MakeComponent();
    // The component enters itself in GameEntry as it is added; no test does that by hand.
    EXPECT_EQ(GameEntry::GetComponent<AudioComponent>(), &component);
}

TEST_F(AudioComponentTest, FirstUseMakesOneLoopingSourceThatLaterCallsReuse) {
    AudioComponent& component = MakeComponent();
    component.PlayAudio(shortClip, AudioGroupType::UIEFFECT, "UISource", true);
    ASSERT_EQ(component.GetObject().ChildCount(), 1u);
    AudioSource* source = SourceOn(component, "UISourceAudio");
    ASSERT_NE(source, nullptr);
    // The component was given no mixer, so its groups come from the default one. FindGroup takes
    // either the full path, as here, or the bare name, as further down.
    EXPECT_EQ(source->OutputAudioMixerGroup(), Mixer().FindGroup("Master/UIEFFECT"));
    EXPECT_TRUE(source->Loop());
    EXPECT_FALSE(source->PlayOnAwake());
    EXPECT_TRUE(source->IsPlaying());

    // The click goes through the same source, its group and its loop.
    component.PlayButtonClickAudio();
    EXPECT_EQ(component.GetObject().ChildCount(), 1u);
    EXPECT_EQ(source->Clip(), longClip);
    EXPECT_EQ(source->OutputAudioMixerGroup(), Mixer().FindGroup("UIEFFECT"));
    EXPECT_TRUE(source->Loop());
    // 60 frames are 2 s, twice the length of the click clip, so only a looping source is still
    // playing.
    RunFrames(60);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioComponentTest, WithoutLoopAClipPlaysOnceAndTheNextReplacesItFromTheStart) {
    AudioComponent& component = MakeComponent();
    component.PlayAudio(longClip, AudioGroupType::EFFECT, "Hit");
    AudioSource* source = SourceOn(component, "HitAudio");
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->Loop());
    // 12 frames are 0.4 s, which leaves the 1 s clip unfinished when the next call replaces it.
    RunFrames(12);
    // The group is chosen when the source is created; a later call with the same name changes the
    // clip but not the routing.
    component.PlayAudio(shortClip, AudioGroupType::BGM, "Hit"); // group stays EFFECT
    EXPECT_EQ(source->Clip(), shortClip);
    EXPECT_EQ(source->Time(), 0);
    EXPECT_EQ(source->OutputAudioMixerGroup(), Mixer().FindGroup("EFFECT"));
    // The short clip lasts 15 frames. After 14 it is still playing, and after 16 it has ended,
    // which also shows that it started from zero and did not inherit the old position.
    RunFrames(14);
    EXPECT_TRUE(source->IsPlaying());
    RunFrames(2);
    EXPECT_FALSE(source->IsPlaying());

    // Sources of different names play together.
    component.PlayAudio(longClip, AudioGroupType::BGM, "Music");
    component.PlayAudio(shortClip, AudioGroupType::EFFECT, "Hit");
    EXPECT_TRUE(SourceOn(component, "MusicAudio")->IsPlaying());
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(component.GetObject().ChildCount(), 2u);
}

TEST_F(AudioComponentTest, MissingClipLogsOneLineAndChangesNothing) {
    AudioComponent& component = MakeComponent();
    component.PlayAudio(shortClip, AudioGroupType::BGM, "Music", true);
    // Clearing the log here makes the count below cover only the three calls with a missing clip.
    log.Clear();
    component.PlayAudio(nullptr, AudioGroupType::BGM, "Music");
    component.PlayAudio(nullptr, AudioGroupType::EFFECT, "Other");
    component.btn_clip = nullptr;
    component.PlayButtonClickAudio();
    ASSERT_EQ(log.Entries().size(), 3u);
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.level, engine::LogLevel::Error);
        EXPECT_EQ(entry.text, "音效片段为空请检查!");
    }
    // "Other" got no child: the clip is checked before a source is created, and the music that was
    // already playing is left alone.
    EXPECT_EQ(component.GetObject().ChildCount(), 1u);
    EXPECT_EQ(SourceOn(component, "MusicAudio")->Clip(), shortClip);
    EXPECT_TRUE(SourceOn(component, "MusicAudio")->IsPlaying());
}

TEST_F(AudioComponentTest, SetVolmeWritesTheKindsParameterInDecibels) {
    AudioComponent& component = MakeComponent();
    struct Case {
        float volume;
        AudioGroupType type;
        const char* parameter;
        float db;
    };
    // Expected values follow -45 + 0.55 * volume for volumes above 0, so 50 gives -17.5 and 1
    // gives -44.45. Zero and below give a fixed -65 instead of continuing the line. There is no
    // upper clamp: 200 gives 65.
    const Case cases[] = {
        {0, AudioGroupType::BGM, "BGMVolume", -65},        {-5, AudioGroupType::BGM, "BGMVolume", -65},
        {100, AudioGroupType::EFFECT, "EFFECTVolume", 10}, {50, AudioGroupType::UIEFFECT, "UIEFFECTVolume", -17.5f},
        {1, AudioGroupType::BGM, "BGMVolume", -44.45f},    {200, AudioGroupType::EFFECT, "EFFECTVolume", 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.volume) + " " + c.parameter);
        component.SetVolme(c.volume, c.type);
        EXPECT_FLOAT_EQ(Parameter(c.parameter), c.db);
    }
    // The kind's source plays at the group's gain.
    component.SetVolme(0, AudioGroupType::EFFECT);
    component.PlayAudio(shortClip, AudioGroupType::EFFECT, "Hit");
    EXPECT_LT(SourceOn(component, "HitAudio")->EffectiveVolume(), 0.001f);
}

TEST_F(AudioComponentTest, SceneFieldsNameTheMixerAndTheClickClip) {
    // The click clip is found by name in the package, so the package has to be initialized before
    // the click is played.
    testsupport::InitializeShippedPackage(*runtime);

    const char* text = R"({"objects": [{"name": "TamsuFramework", "children": [{"name": "Audio",
        "behaviours": [{"type": "AudioComponent", "fields": {"audioMixer": "MainMixer", "btn_clip": "click"}}]}]}]})";
    engine::SceneLoader::LoadText(Scenes(), text, "Launch", "launch.json", engine::SceneLoadMode::Additive);
    auto* component = GameEntry::GetComponent<AudioComponent>();
    ASSERT_NE(component, nullptr);
    // The click is an asset: it is loaded when first played, so the first
    // scene can wake before the package is initialised.
    component->PlayButtonClickAudio();
    ASSERT_NE(component->btn_clip, nullptr);
    EXPECT_EQ(component->btn_clip->Name(), "click");
    AudioSource* source = SourceOn(*component, "UISourceAudio");
    ASSERT_NE(source, nullptr);
    // Here the click itself creates the source, and it is routed to EFFECT. In the reuse test the
    // source already existed with UIEFFECT and kept that group.
    EXPECT_EQ(source->OutputAudioMixerGroup()->Path(), "Master/EFFECT");
}

TEST_F(AudioComponentTest, AMixerShortOfGroupsMapsWhatItHasAndFailsTheRest) {
    auto small = std::make_shared<engine::AudioMixer>("SmallMixer");
    // With BGM as the only group under the master, the mapping of kinds to groups runs out at
    // EFFECT.
    small->AddGroup("BGM", small->Master());
    engine::AudioSystem::Of(*runtime).AddMixer(small);
    const char* text = R"({"objects": [{"name": "Audio",
        "behaviours": [{"type": "AudioComponent", "fields": {"audioMixer": "SmallMixer"}}]}]})";
    // A wake that fails does not throw out of LoadText; the error goes to the log and the
    // component stays in the scene.
    engine::SceneLoader::LoadText(Scenes(), text, "Launch", "launch.json", engine::SceneLoadMode::Additive);
    auto* component = GameEntry::GetComponent<AudioComponent>();
    ASSERT_NE(component, nullptr); // registered before the failure
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "none left for EFFECT"));

    // BGM was mapped before the groups ran out, so that kind still plays through the small mixer
    // while EFFECT throws.
    component->PlayAudio(shortClip, AudioGroupType::BGM, "Music");
    EXPECT_EQ(SourceOn(*component, "MusicAudio")->OutputAudioMixerGroup(), small->FindGroup("BGM"));
    EXPECT_THROW(component->PlayAudio(shortClip, AudioGroupType::EFFECT, "Hit"), std::out_of_range);
    // Not entered: the next call on that name tries (and fails) again.
    EXPECT_THROW(component->PlayAudio(shortClip, AudioGroupType::EFFECT, "Hit"), std::out_of_range);
}

TEST_F(AudioComponentTest, AnUnknownMixerFailsTheWakeButTheComponentStaysRegistered) {
    const char* text = R"({"objects": [{"name": "Audio",
        "behaviours": [{"type": "AudioComponent", "fields": {"audioMixer": "NoSuchMixer"}}]}]})";
    engine::SceneLoader::LoadText(Scenes(), text, "Launch", "launch.json", engine::SceneLoadMode::Additive);
    // Registration comes before the mixer lookup, so other code can still get the component,
    // though it has no mixer to work with.
    auto* component = GameEntry::GetComponent<AudioComponent>();
    ASSERT_NE(component, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no audio mixer named 'NoSuchMixer'"));
    component->SetVolme(50, AudioGroupType::BGM); // logged, no crash
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no audio mixer to set BGMVolume"));
}

} // namespace
