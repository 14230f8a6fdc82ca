/*
 * Checks the coroutine tasks: they start inside the call, park on scheduler waits and resume as
 * frames run. The small coroutines at the top are building blocks that write to variables of the
 * calling test by reference, so those variables must outlive the task. Later tests add routines
 * owned by a behaviour, which have to end when it is destroyed or stops them. Time passes only
 * through the frames the tests run.
 */
#include <stdexcept>

#include "engine/routine.h"
#include "engine/task.h"
#include "tests/support/runtime_fixture.h"

using engine::Task;

namespace {

class TaskTest : public testsupport::RuntimeTest {};

// With `frames` at 0 the loop is skipped and the coroutine never suspends, so it is finished when
// the call returns.
Task<int> WaitFrames(std::vector<std::string>& trace, int frames) {
    trace.push_back("begin");
    for (int i = 0; i < frames; ++i) {
        co_await engine::NextUpdate();
    }
    trace.push_back("end");
    co_return frames;
}

Task<void> Chain(std::vector<std::string>& trace, int& result) {
    result = co_await WaitFrames(trace, 2);
    trace.push_back("chain");
}

Task<void> Throws() {
    // Puts the throw after a resume, so the exception leaves from the scheduler's side and not
    // from the call that started the task.
    co_await engine::NextUpdate();
    throw std::runtime_error("lost step");
}

Task<void> Rethrows(bool& caught) {
    try {
        co_await Throws();
    } catch (const std::runtime_error&) {
        caught = true;
    }
}

Task<void> Sleeps(double seconds, bool& done) {
    co_await engine::Delay(seconds);
    done = true;
}

TEST_F(TaskTest, StartsEagerlyAndResumesOnUpdates) {
    std::vector<std::string> trace;
    int result = 0;
    Task<void> task = Chain(trace, result);
    EXPECT_EQ(trace, (std::vector<std::string>{"begin"})) << "runs up to the first wait inside the call";
    // The first of the two waits in WaitFrames is over, the second is still open.
    RunFrames(1);
    EXPECT_FALSE(task.IsDone());
    RunFrames(1);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(result, 2);
    EXPECT_EQ(trace, (std::vector<std::string>{"begin", "end", "chain"}));
}

TEST_F(TaskTest, AwaitingAFinishedTaskContinuesInline) {
    std::vector<std::string> trace;
    int result = -1;
    // This lambda is a temporary that is gone after the statement. The body may use its captures
    // only because it finishes within the call.
    Task<void> task = [&]() -> Task<void> { result = co_await WaitFrames(trace, 0); }();
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(result, 0);
}

TEST_F(TaskTest, ExceptionReachesTheAwaiter) {
    bool caught = false;
    Task<void> task = Rethrows(caught);
    RunFrames(2);
    EXPECT_TRUE(caught);
    // Once the awaiter has caught the exception, it must not be reported a second time as
    // unhandled.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Unhandled"));
}

TEST_F(TaskTest, ForgottenTaskReportsItsExceptionAsUnhandled) {
    // No awaiter is left to receive the exception, so the log is the only place where it can
    // appear.
    Throws().Forget();
    RunFrames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unhandled exception in task: lost step"));
}

TEST_F(TaskTest, DelaysFollowScaledTime) {
    struct Case {
        float timeScale;
        double seconds;
        double run;
        bool done;
    };
    // At scale 2, 0.55 real seconds are 16 whole frames, or about 1.07 scaled seconds, enough for
    // a delay of 1. At scale 0 scaled time stands still, so even 0.1 s is never reached.
    for (const Case& c :
         {Case{1, 1.0, 0.9, false}, Case{1, 1.0, 1.05, true}, Case{2, 1.0, 0.55, true}, Case{0, 0.1, 0.0, false}}) {
        // A runtime of its own for each case, so the clock starts afresh and no time scale carries
        // over.
        engine::Runtime local;
        local.GetTime().SetTimeScale(c.timeScale);
        bool done = false;
        Task<void> task = Sleeps(c.seconds, done);
        // `run` is real seconds: 30 frames a second on the virtual clock.
        int frames = c.timeScale > 0 ? static_cast<int>(c.run * 30) : 60;
        for (int i = 0; i < frames; ++i) {
            local.RunFrame();
        }
        EXPECT_EQ(done, c.done) << "scale " << c.timeScale << " delay " << c.seconds;
    }
}

TEST_F(TaskTest, DelaysInARowTakeTheirFramesExactly) {
    // Ten rounds of 2 s and 3 s on the 30 fps clock: 1,500 frames, not one
    // more per wait from the rounding of the summed frame times.
    int rounds = 0;
    auto strikes = [](int& count) -> Task<void> {
        for (int i = 0; i < 10; ++i) {
            co_await engine::Delay(2);
            co_await engine::Delay(3);
            ++count;
        }
    };
    Task<void> task = strikes(rounds);
    // A round takes 60 + 90 = 150 frames. Nine are complete after 1,350, and the tenth ends with
    // frame 1,500, one after this point.
    RunFrames(1499);
    EXPECT_EQ(rounds, 9);
    RunFrames(1);
    EXPECT_EQ(rounds, 10);
}

TEST_F(TaskTest, ZeroDelayNeverResumesInTheSameFrame) {
    bool done = false;
    Task<void> task = Sleeps(0, done);
    EXPECT_FALSE(done);
    RunFrames(1);
    EXPECT_TRUE(done);
}

TEST_F(TaskTest, DestroyingAnUnfinishedTaskCancelsIt) {
    bool done = false;
    {
        Task<void> task = Sleeps(0.1, done);
        // The task has started and is parked. Leaving the block destroys it, which must also take
        // its wait out of the scheduler.
        EXPECT_EQ(runtime->GetScheduler().WaitingCount(), 1u);
    }
    EXPECT_EQ(runtime->GetScheduler().WaitingCount(), 0u);
    // Well past the 0.1 s delay, so a wait left behind would have resumed by now.
    RunSeconds(0.5);
    EXPECT_FALSE(done);
}

TEST_F(TaskTest, EndOfFrameResumesAfterDrawingInTheSameFrame) {
    std::vector<std::string> trace;
    // A named lambda: the coroutine keeps referring to its captures.
    auto body = [&]() -> Task<void> {
        co_await engine::EndOfFrame();
        trace.push_back("end of frame " + std::to_string(engine::Runtime::Current().GetTime().FrameCount()));
        // Awaited while frame 1 is ending, so it has to wait for the end of frame 2 and not
        // continue in the same one.
        co_await engine::EndOfFrame();
        trace.push_back("end of frame " + std::to_string(engine::Runtime::Current().GetTime().FrameCount()));
    };
    Task<void> task = body();
    RunFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"end of frame 1", "end of frame 2"}));
}

class Looper : public engine::SceneBehaviour {
public:
    int ticks = 0;
    bool stopSelf = false;
    // Counted as well outside the behaviour, to be read after it is gone.
    int* ticksOutside = nullptr;

protected:
    void Start() override { StartRoutine(Loop()); }
    engine::Routine Loop() {
        // Has no exit of its own: it ends only when its routines are stopped or its behaviour is
        // destroyed.
        while (true) {
            co_await engine::Delay(1.0);
            ++ticks;
            if (ticksOutside != nullptr) {
                ++*ticksOutside;
            }
            if (stopSelf) {
                // Stops the very coroutine that is making the call, so its frame must not be freed
                // while this code is still running in it.
                StopAllRoutines();
            }
        }
    }
};

TEST_F(TaskTest, TimedLoopsStopWithTheirBehaviour) {
    int ticks = 0;
    auto* looper = Scenes().CreateObject("looper")->AddBehaviour<Looper>();
    looper->ticksOutside = &ticks;
    // Ticks fall after about one and two seconds; the third is still pending when the object is
    // destroyed.
    RunSeconds(2.5);
    EXPECT_EQ(ticks, 2);
    looper->GetObject().Destroy();
    // The destroy takes effect at the end of this frame and has to remove the pending wait with
    // it.
    RunFrames(1);
    EXPECT_EQ(runtime->GetScheduler().WaitingCount(), 0u);
    RunSeconds(2);
    EXPECT_EQ(ticks, 2) << "the loop never resumed after its behaviour was destroyed";
    EXPECT_EQ(runtime->GetScheduler().WaitingCount(), 0u);
}

TEST_F(TaskTest, TimedLoopMayStopItselfFromInside) {
    auto* looper = Scenes().CreateObject("looper")->AddBehaviour<Looper>();
    looper->stopSelf = true;
    // Time enough for three ticks, so a count of 1 shows that the stop worked.
    RunSeconds(3.5);
    EXPECT_EQ(looper->ticks, 1);
    EXPECT_EQ(looper->RunningRoutineCount(), 0u);
}

TEST_F(TaskTest, ShutdownEndsForgottenTasks) {
    bool done = false;
    Sleeps(100, done).Forget();
    // Destroys the runtime with the task still parked. The task refers to `done`, so it has to end
    // here without running on.
    runtime.reset();
    EXPECT_FALSE(done);
}

} // namespace

namespace {

class TaskAwaiter : public engine::SceneBehaviour {
public:
    int afterTask = 0;
    // Zero until Start has run; Stopper relies on that to tell whether there is anything to stop.
    double due = 0;

protected:
    void Start() override {
        // Taken just before the routine starts its one-second sleep, so it is the time at which
        // that sleep ends.
        due = GetRuntime().GetTime().ScaledTime() + 1.0;
        StartRoutine(Loop());
    }
    engine::Routine Loop() {
        bool done = false;
        // The routine waits on a task, not directly on the scheduler. When the sleep ends, the
        // inner coroutine is resumed and would carry on into this one, which may have been stopped
        // in the meantime.
        co_await Sleeps(1.0, done);
        ++afterTask;
    }
};

// Stops the awaiter's loops from its Update in the frame its task finishes,
// before the loop resumes waiting coroutines.
class Stopper : public engine::SceneBehaviour {
public:
    TaskAwaiter* target = nullptr;

protected:
    void Update() override {
        // Uses the scheduler's own test, so the stop falls in the same frame as the end of the
        // sleep. Without the check for zero it would fire before the awaiter has started.
        if (target->due > 0 && engine::Scheduler::IsDue(target->due, GetRuntime().GetTime().ScaledTime())) {
            target->StopAllRoutines();
        }
    }
};

TEST_F(TaskTest, AStoppedTimedLoopDoesNotRunOnWhenItsTaskFinishes) {
    auto* awaiter = Scenes().CreateObject("awaiter")->AddBehaviour<TaskAwaiter>();
    Scenes().CreateObject("stopper")->AddBehaviour<Stopper>()->target = awaiter;
    // Runs well past the due time, so a routine that was going to continue would have raised the
    // count.
    RunSeconds(2.0);
    EXPECT_EQ(awaiter->afterTask, 0);
}

} // namespace
