/*
 * Runs single frames of engine::Runtime and compares the order of everything that happens with an
 * expected list of strings. The backend, a scene behaviour, coroutines, posted work and added
 * steps all write to one shared Trace, so their relative order can be read from it. The tests set
 * up their work first, call RunFrame once and then compare the whole trace, which also catches
 * entries that are extra or missing.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "engine/task.h"

namespace {

using Trace = std::vector<std::string>;

// The platform side of a frame, as seen by the loop.
class TraceBackend final : public engine::VirtualClockBackend {
public:
    explicit TraceBackend(Trace& trace) : m_trace(&trace) {}
    void PollEvents(engine::Runtime&) override { m_trace->push_back("backend poll"); }
    void Draw(engine::Runtime&) override { m_trace->push_back("backend draw"); }
    // The call is passed on to the base class, so the virtual clock's own pacing still takes
    // place. Polling and drawing are replaced by their trace entries alone.
    void Pace(double frameStart, double interval) override {
        m_trace->push_back("backend pace");
        VirtualClockBackend::Pace(frameStart, interval);
    }

private:
    // Borrowed, not owned: the trace has to outlive the backend.
    Trace* m_trace;
};

class Recorder : public engine::SceneBehaviour {
public:
    // Must be set before the first frame, since the callbacks below use it without a null check.
    Trace* trace = nullptr;

protected:
    void Start() override { trace->push_back("behaviour start"); }
    void Update() override { trace->push_back("behaviour update"); }
    void OnDestroy() override { trace->push_back("behaviour destroyed"); }
};

// The wait and the label are taken by value because the coroutine outlives the call, and
// references to temporaries would dangle. The trace is a reference and must live until the
// coroutine resumes.
engine::Task<void> ResumeAfter(engine::SchedulerWait wait, Trace& trace, std::string label) {
    co_await wait;
    trace.push_back(std::move(label));
}

class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest() : runtime(std::make_unique<TraceBackend>(trace)) {}

    // A probe step in every phase, added from the last phase to the first
    // so that the order of adding cannot be what orders the trace.
    void ProbeEveryPhase() {
        // Testing before the decrement lets an unsigned index count down to 0 and stop without
        // wrapping: a count of 3 visits 2, 1, 0.
        for (std::size_t i = engine::FramePhaseCount; i-- > 0;) {
            const auto phase = static_cast<engine::FramePhase>(i);
            // The phase is captured by value, as the loop variable is gone by the time the step
            // runs.
            runtime.AddStep(phase, [this, phase](engine::Runtime&) {
                trace.push_back(std::string("phase ") + engine::FramePhaseName(phase));
            });
        }
    }

    // Declared before the runtime on purpose: it exists when the backend takes its address, and it
    // is destroyed after the runtime, whose teardown may still write to it.
    Trace trace;
    engine::Runtime runtime;
};

TEST_F(RuntimeTest, AFrameRunsItsPhasesAndTheirWorkInOrder) {
    ProbeEveryPhase();
    engine::SceneObject* object = runtime.GetScenes().CreateObject("recorder");
    object->AddBehaviour<Recorder>()->trace = &trace;
    // The delay has to run out within this one frame. The object still starts and updates first,
    // because marked objects are removed only in the DestroyMarked phase near the end.
    object->Destroy(0.01);
    runtime.GetDispatcher().Post([this] { trace.push_back("posted work"); });
    // Both tasks are kept in variables until the frame is over, and nothing awaits them: the
    // scheduler resumes each in its own phase.
    engine::Task<void> update = ResumeAfter(engine::NextUpdate(), trace, "update wait");
    engine::Task<void> endOfFrame = ResumeAfter(engine::EndOfFrame(), trace, "end of frame wait");

    runtime.RunFrame();

    // Each probe comes after the engine's own work of its phase, so "backend poll" stands before
    // "phase PollInput". A new phase or a changed order must be entered here too.
    EXPECT_EQ(trace, (Trace{
                         "phase AdvanceClock",   "backend poll",          "phase PollInput",
                         "phase AfterInput",     "phase UiInput",         "phase WorldInput",
                         "posted work",          "phase PostedWork",      "behaviour start",
                         "phase BehaviourStart", "behaviour update",      "phase BehaviourUpdate",
                         "phase AssetLoads",     "phase Audio",           "update wait",
                         "phase UpdateWaits",    "phase Tweens",          "phase Keyframes",
                         "phase Layout",         "backend draw",          "phase Draw",
                         "end of frame wait",    "phase EndOfFrameWaits", "behaviour destroyed",
                         "phase DestroyMarked",  "backend pace",          "phase Pace",
                     }));
}

TEST_F(RuntimeTest, StepsOfOnePhaseRunInTheOrderTheyWereAdded) {
    for (const char* label : {"first", "second", "third"}) {
        runtime.AddStep(engine::FramePhase::Tweens, [this, label](engine::Runtime&) { trace.push_back(label); });
    }
    runtime.RunFrame();
    EXPECT_EQ(trace, (Trace{"backend poll", "first", "second", "third", "backend draw", "backend pace"}))
        << "the Tweens steps run between polling and drawing";
}

TEST_F(RuntimeTest, AStepThatThrowsIsLoggedAndTheFrameGoesOn) {
    engine::LogCapture log;
    runtime.AddStep(engine::FramePhase::Audio, [](engine::Runtime&) { throw std::runtime_error("mixer gone"); });
    // Placed in the same phase as the throwing step, to show that the exception ends only that
    // step and not the rest of its phase.
    runtime.AddStep(engine::FramePhase::Audio, [this](engine::Runtime&) { trace.push_back("next step"); });
    runtime.RunFrame();
    EXPECT_EQ(trace, (Trace{"backend poll", "next step", "backend draw", "backend pace"}));
    // The log entry holds the phase name and the exception's own text, which is what identifies
    // the failing step.
    EXPECT_TRUE(log.Contains("Exception in Audio step: mixer gone"));
}

TEST_F(RuntimeTest, AStepAddedDuringItsPhaseRunsInTheSameFrame) {
    // A service made on first use inside a step registers its own step then.
    runtime.AddStep(engine::FramePhase::Tweens, [this](engine::Runtime& r) {
        trace.push_back("maker");
        // The list of steps grows while the runtime is going through it, so the loop must cope
        // with that and reach the new entry. Only one frame is run, since each further frame would
        // add another "made" step.
        r.AddStep(engine::FramePhase::Tweens, [this](engine::Runtime&) { trace.push_back("made"); });
    });
    runtime.RunFrame();
    EXPECT_EQ(trace, (Trace{"backend poll", "maker", "made", "backend draw", "backend pace"}));
}

} // namespace
