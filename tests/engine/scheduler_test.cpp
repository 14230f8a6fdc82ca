/*
 * Checks that a wait with no time left still resumes exactly one frame after it was parked, never
 * in the same frame. The same four waits are parked from two places: a behaviour's Update and work
 * posted to the dispatcher. Both go through ParkAndNote, which records the frame it resumes in,
 * and the tests compare that with the frame noted at parking.
 */
#include <cstdint>
#include <functional>

#include "engine/task.h"
#include "tests/support/runtime_fixture.h"

namespace {

class SchedulerTest : public testsupport::RuntimeTest {
protected:
    std::int64_t Frame() { return runtime->GetTime().FrameCount(); }
};

// Holds a function instead of a finished wait, so each test makes a new one where it needs it:
// before the frame in one, inside the posted work in the other.
struct ParkedWait {
    const char* name;
    std::function<engine::SchedulerWait()> wait;
};

const ParkedWait ParkedWaits[] = {
    {"next update", [] { return engine::NextUpdate(); }},
    {"zero delay", [] { return engine::Delay(0); }},
    {"zero unscaled delay", [] { return engine::DelayUnscaled(0); }},
    {"past delay", [] { return engine::Delay(-1); }},
};

// Parks on `wait` when started, records the frame it resumes in.
engine::Task<void> ParkAndNote(engine::SchedulerWait wait, std::int64_t& resumedIn) {
    co_await wait;
    resumedIn = engine::Runtime::Current().GetTime().FrameCount();
}

// Starts the wait from inside a frame, before the frame's UpdateWaits phase.
class Parker : public engine::SceneBehaviour {
public:
    // A placeholder; the test assigns the real wait before the first frame runs.
    engine::SchedulerWait wait{engine::WaitKind::NextUpdate, 0};
    // -1 stands for "not yet", both for the guard in Update and for the checks in the test.
    std::int64_t parkedIn = -1;
    std::int64_t resumedIn = -1;

protected:
    void Update() override {
        if (parkedIn < 0) {
            parkedIn = GetRuntime().GetTime().FrameCount();
            // The task is kept in a member because destroying an unfinished task cancels its wait.
            m_task = ParkAndNote(wait, resumedIn);
        }
    }

private:
    engine::Task<void> m_task;
};

TEST_F(SchedulerTest, AWaitParkedInAnUpdateResumesInTheNextFrame) {
    for (const ParkedWait& parked : ParkedWaits) {
        SCOPED_TRACE(parked.name);
        auto* parker = Scenes().CreateObject(parked.name)->AddBehaviour<Parker>();
        parker->wait = parked.wait();
        RunFrames(1);
        ASSERT_GE(parker->parkedIn, 0);
        EXPECT_EQ(parker->resumedIn, -1) << "not in the frame it was parked in";
        RunFrames(1);
        EXPECT_EQ(parker->resumedIn, parker->parkedIn + 1);
    }
}

TEST_F(SchedulerTest, AWaitParkedByPostedWorkResumesInTheNextFrame) {
    for (const ParkedWait& parked : ParkedWaits) {
        SCOPED_TRACE(parked.name);
        std::int64_t parkedIn = -1;
        std::int64_t resumedIn = -1;
        engine::Task<void> task;
        runtime->GetDispatcher().Post([&] {
            parkedIn = Frame();
            task = ParkAndNote(parked.wait(), resumedIn);
        });
        // The first frame runs the posted work, the second resumes the wait. Had the work not run,
        // both values would still be -1 and the check for parkedIn + 1 = 0 would fail.
        RunFrames(2);
        EXPECT_EQ(resumedIn, parkedIn + 1);
    }
}

} // namespace
