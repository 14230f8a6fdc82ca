#include "engine/tween/tween.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tween.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::Ease;
using engine::KillMode;
using engine::Tween;

// The loop runs at 30 frames per second on the virtual clock. A tween made
// before a frame runs from that frame: frame 1 shows its start, frame n+1
// shows it n/30 s in.

class TweenTest : public testsupport::RuntimeTest {
protected:
    // A linear tween of `value` to `end` over `duration`.
    Tween Linear(float end, float duration) {
        return engine::TweenFloat([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this] { ++completions; });
    }
    engine::TweenManager& Manager() { return engine::TweenManager::Of(*runtime); }

    float value = 0;
    int completions = 0;
};

TEST_F(TweenTest, RunsOnTheGameClockFromTheFrameItWasMadeIn) {
    Tween tween = Linear(10, 1.0f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(value, 0);
    RunFrames(15);
    EXPECT_NEAR(value, 5, 1e-4);
    EXPECT_TRUE(tween.IsPlaying());
    RunFrames(15);
    EXPECT_EQ(value, 10); // exactly the end value
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive()); // killed at its end by default
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenFirstRuns) {
    Tween tween = Linear(10, 1.0f);
    value = 4; // after making it, before it runs
    RunFrames(16);
    EXPECT_NEAR(value, 7, 1e-4);
}

TEST_F(TweenTest, DefaultEaseIsTheManagersAndCanBeChanged) {
    Manager().SetDefaultEase(Ease::InQuad);
    engine::TweenFloat([this] { return value; }, [this](float v) { value = v; }, 1, 1.0f);
    RunFrames(16);
    EXPECT_NEAR(value, 0.25f, 1e-4);
}

TEST_F(TweenTest, AutoKillOffKeepsTheFinishedTweenForRestart) {
    Tween tween = Linear(10, 0.5f).SetAutoKill(false);
    RunFrames(20);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    value = 100; // the restart goes back to the value captured at the first run
    tween.Restart();
    RunFrames(1);
    EXPECT_EQ(value, 0);
    RunFrames(15);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumesWhereItStood) {
    Tween tween = Linear(10, 1.0f);
    RunFrames(7); // 0.2 s in
    tween.Pause();
    RunFrames(30);
    EXPECT_NEAR(value, 2, 1e-4);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    RunFrames(1); // the frame it resumed in adds no time
    EXPECT_NEAR(value, 2, 1e-4);
    RunFrames(24);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenTest, PlayForwardAndBackwardsOfAPausedKeptTween) {
    Tween press = Linear(2, 0.2f).SetAutoKill(false).Pause();
    value = 1;
    RunFrames(10);
    EXPECT_EQ(value, 1); // made paused: nothing moves
    press.PlayForward();
    RunFrames(8);
    EXPECT_EQ(value, 2);
    press.PlayBackwards();
    RunFrames(8);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(press.IsActive()); // reaching the start never kills
    EXPECT_EQ(completions, 1);
    press.PlayForward();
    RunFrames(4);
    press.PlayBackwards(); // turns mid-way
    RunFrames(8);
    EXPECT_EQ(value, 1);
}

TEST_F(TweenTest, KillStopsWhereItStandsOrCompletes) {
    Tween stopped = Linear(10, 1.0f);
    RunFrames(7);
    stopped.Kill();
    RunFrames(30);
    EXPECT_NEAR(value, 2, 1e-4);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(stopped.IsActive());

    Tween completed = Linear(10, 1.0f);
    RunFrames(7);
    completed.Kill(KillMode::Complete);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completions, 1);
    RunFrames(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, UnscaledClockIgnoresTheTimeScale) {
    float scaled = 0;
    float unscaled = 0;
    engine::TweenFloat([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1.0f).SetEase(Ease::Linear);
    engine::TweenFloat([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1.0f)
        .SetEase(Ease::Linear)
        .SetClock(engine::TweenClock::Unscaled);
    runtime->GetTime().SetTimeScale(0);
    RunFrames(16);
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 0.5f, 1e-4);
}

TEST_F(TweenTest, FromPlaysFromTheGivenValueBackToTheCurrentOne) {
    value = 0.25f;
    Tween fade = Linear(1, 2.0f).From().SetAutoKill(false).Pause();
    EXPECT_EQ(value, 1); // jumps to the given value at once
    value = 0;           // hidden until restarted
    RunFrames(5);
    EXPECT_EQ(value, 0);
    fade.Restart();
    RunFrames(1);
    EXPECT_EQ(value, 1);
    RunFrames(60);
    EXPECT_EQ(value, 0.25f);
}

TEST_F(TweenTest, ZeroDurationLandsOnTheEndAtItsFirstStep) {
    Linear(3, 0);
    RunFrames(1);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenWithoutTouchingIt) {
    auto* object = Scenes().CreateObject("Target");
    auto* probe = object->AddBehaviour<testsupport::Probe>();
    int sets = 0;
    // The closures reach into the behaviour through a raw pointer: only the
    // target check keeps them from running on freed memory.
    Tween tween = engine::TweenFloat([probe] { return static_cast<float>(probe->label.size()); },
                                     [probe, &sets](float v) {
                                         probe->label = std::string(static_cast<std::size_t>(v), 'x');
                                         ++sets;
                                     },
                                     10, 1.0f, probe)
                      .OnComplete([this] { ++completions; });
    RunFrames(5);
    const int setsBefore = sets;
    object->Destroy();
    RunFrames(1); // freed at the end of this frame
    RunFrames(40);
    EXPECT_EQ(sets, setsBefore + 1); // the frame of the Destroy call still ran
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Manager().ActiveCount(), 0u);
    tween.Restart().Complete().Kill(); // a dead handle does nothing
}

TEST_F(TweenTest, HandleOutlivesTheRuntime) {
    Tween tween = Linear(1, 1.0f).SetAutoKill(false);
    RunFrames(3);
    runtime.reset();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(tween.Duration(), 0);
    tween.Restart().Play();
    tween.Kill(KillMode::Complete);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweensDuringTheStep) {
    float other = 0;
    Tween second;
    Tween first = Linear(1, 0.1f).OnComplete([&] {
        second.Kill();
        engine::TweenFloat([&] { return other; }, [&](float v) { other = v; }, 5, 0.0f);
    });
    second = Linear(1, 1.0f);
    RunFrames(6);
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(other, 5); // made inside the step, run in it with no time
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillTweensOfTargetEndsOnlyThoseOfThatTarget) {
    auto* a = Scenes().CreateObject("A");
    auto* b = Scenes().CreateObject("B");
    Tween ofA = engine::TweenFloat([] { return 0.0f; }, [](float) {}, 1, 1.0f, a);
    Tween ofB = engine::TweenFloat([] { return 0.0f; }, [](float) {}, 1, 1.0f, b);
    EXPECT_EQ(Manager().KillTweensOf(a), 1u);
    EXPECT_FALSE(ofA.IsActive());
    EXPECT_TRUE(ofB.IsActive());
    EXPECT_EQ(Manager().KillAll(), 1u);
    EXPECT_FALSE(ofB.IsActive());
}

} // namespace
