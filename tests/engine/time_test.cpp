/*
 * Checks the engine clock in two ways. A bare Time object is advanced by hand, and a whole runtime
 * is stepped by RunFrames, where a frame lasts one over the target rate. The log test at the end
 * shares no state with them.
 */
#include <cmath>
#include <limits>

#include "engine/time.h"
#include "tests/support/runtime_fixture.h"

namespace {

TEST(TimeTest, TimeScaleIsClampedToZero) {
    struct Case {
        float in;
        float out;
    };
    // NaN fails every ordered comparison, so a clamp that only asked `scale < 0` would let it
    // through; it has to come out as 0.
    for (Case c : {Case{1, 1}, Case{0.5f, 0.5f}, Case{-1, 0}, Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        engine::Time time;
        time.SetTimeScale(c.in);
        EXPECT_EQ(time.TimeScale(), c.out);
    }
}

TEST(TimeTest, ScaledAndUnscaledFrameTime) {
    engine::Time time;
    time.SetTimeScale(0.5f);
    time.Advance(0.1);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.05f);
    time.Advance(10); // a stall is capped
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), static_cast<float>(engine::Time::MaxDeltaTime));
    EXPECT_EQ(time.FrameCount(), 2);
}

class LoopTimeTest : public testsupport::RuntimeTest {};

TEST_F(LoopTimeTest, VirtualClockAdvancesByTheTargetFrameRate) {
    runtime->GetApplication().SetTargetFrameRate(30);
    // 30 frames of 1/30 s add up to 1 s. The tolerance is finer than float spacing near 1.
    RunFrames(30);
    EXPECT_NEAR(runtime->GetTime().UnscaledTime(), 1.0, 1e-9);
    runtime->GetApplication().SetTargetFrameRate(60);
    RunFrames(2); // the first frame at 60 still lasted a 30th
    EXPECT_NEAR(runtime->GetTime().UnscaledDeltaTime(), 1.0 / 60, 1e-6);
}

TEST_F(LoopTimeTest, QuitEndsTheRunAfterTheCurrentFrame) {
    // The posted job runs within the first frame, which is still finished and counted.
    runtime->GetDispatcher().Post([&] { runtime->GetApplication().Quit(); });
    runtime->Run(100);
    EXPECT_EQ(runtime->GetTime().FrameCount(), 1);
}

TEST(EngineLogTest, TextIsWrittenAsGiven) {
    engine::LogCapture capture;
    engine::EngineLog::Info("{} {0} %s");
    auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, "{} {0} %s");
    EXPECT_EQ(entries[0].level, engine::LogLevel::Info);
}

} // namespace
