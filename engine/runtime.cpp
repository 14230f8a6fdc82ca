/*
 * Runs the engine's frames: RunFrame walks the phases in enum order and, for each, does the loop's
 * own work in RunOwnWork and then the steps registered with AddStep. The runtimes alive sit in one
 * shared list whose latest entry is the current one, which Runtime::Current and CurrentScheduler
 * give out. Shutdown ends scenes, tasks and dispatcher once; the destructor goes through it before
 * freeing the services.
 */
#include "engine/runtime.h"

#include <cassert>
#include <stdexcept>

#include "engine/log.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
// Runtimes alive, latest last: the current one is the latest, whatever
// order they are destroyed in.
std::vector<Runtime*>& Alive() {
    // A function-local static is built on first use, so a runtime created during static
    // initialisation still finds the list ready.
    static std::vector<Runtime*> alive;
    return alive;
}

void RunSteps(std::vector<std::function<void(Runtime&)>>& steps, Runtime& runtime, const char* name) {
    // Index loop: a step may add steps (a service made on first use).
    for (std::size_t i = 0; i < steps.size(); ++i) {
        try {
            steps[i](runtime);
        } catch (const std::exception& e) {
            EngineLog::Error(std::string("Exception in ") + name + " step: " + e.what());
        }
    }
}
} // namespace

// Needs a live runtime, checked only by the assert; HasCurrentScheduler asks first, and
// Runtime::Current throws instead.
Scheduler& CurrentScheduler() {
    assert(g_current != nullptr && "no engine runtime is running");
    return g_current->GetScheduler();
}

bool HasCurrentScheduler() {
    return g_current != nullptr;
}

Runtime::Runtime(std::unique_ptr<Backend> backend) : m_backend(std::move(backend)), m_scenes(*this) {
    Alive().push_back(this);
    g_current = this;
}

Runtime::~Runtime() {
    // Comes first so that the services still exist while quit hooks run and scenes are destroyed.
    Shutdown();
    // Services go before the scenes' memory, in reverse order of creation.
    while (!m_services.empty()) {
        m_services.pop_back();
    }
    std::erase(Alive(), this);
    // With A, B and C alive, destroying B leaves C current; destroying C then makes A current.
    g_current = Alive().empty() ? nullptr : Alive().back();
}

Runtime& Runtime::Current() {
    if (g_current == nullptr) {
        throw std::logic_error("no engine runtime is running");
    }
    return *g_current;
}

bool Runtime::HasCurrent() {
    return g_current != nullptr;
}

const char* FramePhaseName(FramePhase phase) {
    switch (phase) {
    case FramePhase::AdvanceClock:
        return "AdvanceClock";
    case FramePhase::PollInput:
        return "PollInput";
    case FramePhase::AfterInput:
        return "AfterInput";
    case FramePhase::UiInput:
        return "UiInput";
    case FramePhase::WorldInput:
        return "WorldInput";
    case FramePhase::PostedWork:
        return "PostedWork";
    case FramePhase::BehaviourStart:
        return "BehaviourStart";
    case FramePhase::BehaviourUpdate:
        return "BehaviourUpdate";
    case FramePhase::AssetLoads:
        return "AssetLoads";
    case FramePhase::Audio:
        return "Audio";
    case FramePhase::UpdateWaits:
        return "UpdateWaits";
    case FramePhase::Tweens:
        return "Tweens";
    case FramePhase::Keyframes:
        return "Keyframes";
    case FramePhase::Layout:
        return "Layout";
    case FramePhase::Draw:
        return "Draw";
    case FramePhase::EndOfFrameWaits:
        return "EndOfFrameWaits";
    case FramePhase::DestroyMarked:
        return "DestroyMarked";
    case FramePhase::Pace:
        return "Pace";
    }
    // Reached only by a value outside the enum, since every phase returns above.
    return "?";
}

void Runtime::AddStep(FramePhase phase, std::function<void(Runtime&)> work) {
    m_steps.at(static_cast<std::size_t>(phase)).push_back(std::move(work));
}

void Runtime::RunOwnWork(FramePhase phase, double frameStart, double interval) {
    switch (phase) {
    case FramePhase::AdvanceClock: {
        // The first frame has no earlier start to measure from (m_lastFrameStart is still -1), so
        // it counts as one target interval, 1/60 s at 60 fps, or as UnpacedFrame when there is no
        // target rate.
        const double elapsed = m_lastFrameStart < 0 ? (interval > 0 ? interval : VirtualClockBackend::UnpacedFrame)
                                                    : frameStart - m_lastFrameStart;
        m_lastFrameStart = frameStart;
        m_time.Advance(elapsed);
        // Follows Advance, so the scheduler begins the frame with the new time.
        m_scheduler.BeginFrame(m_time);
        break;
    }
    case FramePhase::PollInput:
        m_backend->PollEvents(*this);
        break;
    case FramePhase::PostedWork:
        m_dispatcher->Drain();
        break;
    case FramePhase::BehaviourStart:
        m_scenes.RunStarts();
        break;
    case FramePhase::BehaviourUpdate:
        m_scenes.RunUpdates();
        break;
    case FramePhase::UpdateWaits:
        m_scheduler.ResumeUpdateWaits(m_time);
        break;
    case FramePhase::Draw:
        m_backend->Draw(*this);
        break;
    case FramePhase::EndOfFrameWaits:
        m_scheduler.ResumeEndOfFrameWaits(m_time);
        break;
    case FramePhase::DestroyMarked:
        m_scenes.DestroyMarked();
        break;
    case FramePhase::Pace:
        m_backend->Pace(frameStart, interval);
        break;
    // Listed one by one instead of under a default, so a compiler that checks enum switches can
    // point out a new phase that was not considered here.
    case FramePhase::AfterInput:
    case FramePhase::UiInput:
    case FramePhase::WorldInput:
    case FramePhase::AssetLoads:
    case FramePhase::Audio:
    case FramePhase::Tweens:
    case FramePhase::Keyframes:
    case FramePhase::Layout:
        // Only registered steps run here.
        break;
    }
}

void Runtime::RunFrame() {
    const int fps = m_application.TargetFrameRate();
    // A target rate of 0 or less gives interval 0, meaning no target; it also keeps the division
    // from running with zero.
    const double interval = fps > 0 ? 1.0 / fps : 0.0;
    // Read once per frame: the clock advances by the distance between these starts, and Pace
    // measures the frame from the same instant.
    const double frameStart = m_backend->Now();
    for (std::size_t i = 0; i < FramePhaseCount; ++i) {
        const auto phase = static_cast<FramePhase>(i);
        RunOwnWork(phase, frameStart, interval);
        RunSteps(m_steps[i], *this, FramePhaseName(phase));
    }
}

void Runtime::Run(std::int64_t maxFrames) {
    for (std::int64_t frame = 0; maxFrames < 0 || frame < maxFrames; ++frame) {
        // Checked between frames only, so a quit requested in the middle of a frame still lets its
        // remaining phases run.
        if (m_application.IsQuitRequested()) {
            break;
        }
        RunFrame();
    }
}

void Runtime::Shutdown() {
    if (m_shutDown) {
        return;
    }
    // Set before the hooks run, so that a Shutdown called from inside one of them returns at once.
    m_shutDown = true;
    // Quit hooks run while the backend is up and the scenes still exist; both are taken down after
    // this.
    m_scenes.RunApplicationQuit();
    m_backend->Shutdown(*this);
    m_scenes.DestroyAll();
    m_scheduler.DestroyDetached();
    m_dispatcher->Close();
}

} // namespace engine
