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
    static std::vector<Runtime*> alive;
    return alive;
}

void RunSteps(std::vector<std::function<void(Runtime&)>>& steps, Runtime& runtime, const char* name) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        try {
            steps[i](runtime);
        } catch (const std::exception& e) {
            EngineLog::Error(std::string("Exception in ") + name + " step: " + e.what());
        }
    }
}
} // namespace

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
    Shutdown();
    // Services go before the scenes' memory, in reverse order of creation.
    while (!m_services.empty()) {
        m_services.pop_back();
    }
    std::erase(Alive(), this);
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

void Runtime::AddStep(LoopStep step, std::function<void(Runtime&)> work) {
    switch (step) {
    case LoopStep::AfterInput:
        m_afterInput.push_back(std::move(work));
        break;
    case LoopStep::Update:
        m_update.push_back(std::move(work));
        break;
    case LoopStep::Animate:
        m_animate.push_back(std::move(work));
        break;
    }
}

void Runtime::RunFrame() {
    const int fps = m_application.TargetFrameRate();
    const double interval = fps > 0 ? 1.0 / fps : 0.0;
    const double frameStart = m_backend->Now();
    const double elapsed = m_lastFrameStart < 0 ? (interval > 0 ? interval : VirtualClockBackend::UnpacedFrame)
                                                : frameStart - m_lastFrameStart;
    m_lastFrameStart = frameStart;
    m_time.Advance(elapsed);
    m_scheduler.BeginFrame(m_time);

    m_backend->PollEvents(*this);
    RunSteps(m_afterInput, *this, "input");
    m_dispatcher->Drain();
    m_scenes.RunStarts();
    m_scenes.RunUpdates();
    RunSteps(m_update, *this, "update");
    m_scheduler.ResumeUpdateWaits(m_time);
    RunSteps(m_animate, *this, "animation");
    m_backend->Draw(*this);
    m_scheduler.ResumeEndOfFrameWaits(m_time);
    m_scenes.DestroyMarked();

    m_backend->Pace(frameStart, interval);
}

void Runtime::Run(std::int64_t maxFrames) {
    for (std::int64_t frame = 0; maxFrames < 0 || frame < maxFrames; ++frame) {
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
    m_shutDown = true;
    m_scenes.RunApplicationQuit();
    m_backend->Shutdown(*this);
    m_scenes.DestroyAll();
    m_scheduler.DestroyDetached();
    m_dispatcher->Close();
}

} // namespace engine
