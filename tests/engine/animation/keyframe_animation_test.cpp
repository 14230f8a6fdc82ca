/*
 * Loads a rig from scene text and plays its clips on numbered tracks, checking the driven part,
 * the track time and the completion events. Setting a clip shows the part and applies the first
 * pose; frames then advance it until it wraps, holds its last pose or ends on the empty pose,
 * which hides the part. A listener added in the fixture writes down each completion as
 * "track:clip", so the tests can tell an end from a restart, a loop or a cleared track.
 */
#include "engine/animation/keyframe_animation.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/behaviour_types.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_loader.h"
#include "engine/ui/ui_types.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::KeyframeAnimation;
using engine::Loop;

// A rig with one bolt part under the animated object; the clip "strike"
// flashes the bolt in and moves it down over one second.
class KeyframeAnimationTest : public testsupport::RuntimeTest {
protected:
    KeyframeAnimationTest() {
        // Has to come before the load, which looks up the behaviour types by name.
        engine::RegisterUiTypes();
        // No clip gives a duration, so the last key sets it: strike lasts 1 s, glow 0.5 s and
        // settle 0.2 s. The bolt starts inactive and fully transparent, so a test can see that a
        // clip shows it.
        engine::SceneLoader::LoadText(Scenes(), R"({"objects": [{"name": "Rig",
            "behaviours": [{"type": "KeyframeAnimation", "fields": {"clips": {
              "strike": {"tracks": [
                {"target": "Bolt", "property": "alpha", "keys": [[0, 0], [0.1, 1]]},
                {"target": "Bolt", "property": "position", "keys": [[0, [0, 300]], [1, [0, 0]]]}]},
              "glow": {"tracks": [{"target": "Bolt", "property": "scale", "keys": [[0, 1], [0.5, 2]]}]},
              "settle": {"end": "hold", "tracks": [{"target": "Bolt", "property": "scale", "keys": [[0, 1], [0.2, 3]]}]}}}}],
            "children": [{"name": "Bolt", "active": false,
              "behaviours": [{"type": "SpriteRenderer", "fields": {"color": [1, 1, 1, 0]}}]}]}]})",
                                      "Rig", "Rig.json", engine::SceneLoadMode::Single);
        RunFrames(1);
        rig = Scenes().FindObject("Rig");
        bolt = Scenes().FindObject("Bolt");
        animation = rig->GetBehaviour<KeyframeAnimation>();
        animation->AddCompleteListener(
            [this](int track, const std::string& clip) { completed.push_back(std::to_string(track) + ":" + clip); });
    }

    engine::SceneObject* rig = nullptr;
    engine::SceneObject* bolt = nullptr;
    KeyframeAnimation* animation = nullptr;
    std::vector<std::string> completed;
};

TEST_F(KeyframeAnimationTest, AOnceClipShowsItsPartsPlaysAndEndsOnTheEmptyPose) {
    ASSERT_TRUE(animation->SetAnimation(0, "strike", Loop::No));
    EXPECT_TRUE(bolt->ActiveSelf()) << "setting a clip shows the parts it drives";
    EXPECT_FLOAT_EQ(bolt->LocalPosition().y, 300) << "the first pose at once";
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(bolt->GetBehaviour<engine::SpriteRenderer>()->GetColor().a, 1);
    // Halfway through the fall from 300 to 0. The bolt falls 300 units a second, so the tolerance
    // of 12 allows for 0.04 s.
    EXPECT_NEAR(bolt->LocalPosition().y, 150, 12);
    EXPECT_EQ(animation->CurrentAnimation(0), "strike");
    // 1.1 s in total, just past the end of the 1 s clip.
    RunSeconds(0.6);
    EXPECT_FALSE(bolt->ActiveSelf()) << "the empty pose hides the parts";
    EXPECT_FLOAT_EQ(bolt->LocalPosition().y, 0) << "after the last pose";
    EXPECT_FALSE(animation->IsPlaying(0));
    EXPECT_EQ(completed, (std::vector<std::string>{"0:strike"}));
    RunSeconds(1);
    EXPECT_EQ(completed.size(), 1u) << "played once";
}

TEST_F(KeyframeAnimationTest, AnimationsMadeByACompleteListenerJoinWithoutUpsettingTheAdvance) {
    std::vector<KeyframeAnimation*> made;
    animation->AddCompleteListener([this, &made](int, const std::string&) {
        // Enough to move the system's list while it is being advanced.
        for (int i = 0; i < 40; ++i) {
            // The new animations have no clip set, so they add nothing to the completed list.
            made.push_back(Scenes().CreateObject("Made")->AddBehaviour<KeyframeAnimation>());
        }
    });
    animation->SetAnimation(0, "settle", Loop::No);
    RunSeconds(0.5);
    // A second completion would have made 80.
    EXPECT_EQ(made.size(), 40u);
    EXPECT_EQ(completed, (std::vector<std::string>{"0:settle"}));
    RunFrames(2);
    EXPECT_EQ(made.size(), 40u) << "completed once";
}

TEST_F(KeyframeAnimationTest, SettingAgainRestartsFromTheBeginning) {
    animation->SetAnimation(0, "strike", Loop::No);
    RunSeconds(0.7);
    animation->SetAnimation(0, "strike", Loop::No);
    EXPECT_FLOAT_EQ(bolt->LocalPosition().y, 300);
    EXPECT_DOUBLE_EQ(animation->TrackTime(0), 0);
    // 0.7 s before and after the restart make 1.4 s, more than the clip's 1 s. Without the restart
    // it would have completed by now.
    RunSeconds(0.7);
    EXPECT_TRUE(completed.empty()) << "the restart did not complete the first play";
    EXPECT_TRUE(bolt->ActiveSelf());
}

TEST_F(KeyframeAnimationTest, ALoopingClipWrapsAndNeverCompletes) {
    animation->SetAnimation(0, "glow", Loop::Yes);
    RunSeconds(0.75);
    // 0.75 s is 0.25 s into the second round of a 0.5 s clip, halfway from scale 1 to 2.
    EXPECT_NEAR(bolt->LocalScale(), 1.5f, 0.1f) << "a quarter into the second round";
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(animation->IsPlaying(0));
}

TEST_F(KeyframeAnimationTest, AnInactiveObjectHoldsItsTimeAndAHigherTrackWins) {
    animation->SetAnimation(0, "strike", Loop::No);
    rig->SetActive(false);
    RunSeconds(2);
    // If the two hidden seconds counted, strike would have run out and "0:strike" would show up in
    // the completed list below.
    EXPECT_DOUBLE_EQ(animation->TrackTime(0), 0) << "no time passes while hidden";
    rig->SetActive(true);
    animation->SetAnimation(1, "glow", Loop::No);
    // Glow on track 1 ends after 0.5 s, while strike on track 0 is 0.6 s into its 1 s. That is why
    // one completion is expected, and the bolt keeps the scale of 2 that glow reached.
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(bolt->LocalScale(), 2);
    EXPECT_EQ(completed, (std::vector<std::string>{"1:glow"}));
}

TEST_F(KeyframeAnimationTest, AHoldingClipKeepsItsLastPose) {
    animation->SetAnimation(0, "settle", Loop::No);
    RunSeconds(0.5);
    // With "end" set to "hold" the part stays visible after the clip completes, where strike would
    // hide it.
    EXPECT_TRUE(bolt->ActiveSelf());
    EXPECT_FLOAT_EQ(bolt->LocalScale(), 3);
    EXPECT_EQ(completed, (std::vector<std::string>{"0:settle"}));
}

TEST_F(KeyframeAnimationTest, AnUnknownClipIsLoggedAndKeepsTheTrack) {
    animation->SetAnimation(0, "strike", Loop::No);
    // The refused call returns false and does not stop the clip that is already on the track.
    EXPECT_FALSE(animation->SetAnimation(0, "ani9", Loop::No));
    EXPECT_EQ(animation->CurrentAnimation(0), "strike");
    EXPECT_TRUE(log.Contains("no clip 'ani9'"));
    // Hides the part as the empty pose does, but the complete listeners are not called.
    animation->ClearTrack(0);
    EXPECT_FALSE(bolt->ActiveSelf());
    EXPECT_FALSE(animation->IsPlaying(0));
    EXPECT_TRUE(completed.empty()) << "clearing is not completing";
}

TEST_F(KeyframeAnimationTest, ABadClipInASceneNamesTheField) {
    // Caught by hand instead of with EXPECT_THROW, because the message has to name both the scene
    // file and the clip.
    try {
        engine::SceneLoader::LoadText(Scenes(), R"({"objects": [{"name": "Bad",
            "behaviours": [{"type": "KeyframeAnimation", "fields": {"clips": {"x": {"tracks": 1}}}}]}]})",
                                      "Bad", "Bad.json", engine::SceneLoadMode::Additive);
        // Reached if the load does not throw, which would otherwise pass unnoticed.
        ADD_FAILURE() << "accepted";
    } catch (const engine::SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("Bad.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("clip 'x'"), std::string::npos) << e.what();
    }
}

} // namespace
