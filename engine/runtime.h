#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/application.h"
#include "engine/backend.h"
#include "engine/dispatcher.h"
#include "engine/scene_manager.h"
#include "engine/scheduler.h"
#include "engine/time.h"

namespace engine {

// A long-lived engine service (tweens, audio, assets, input, ...), created
// on first use and destroyed with the runtime in reverse order.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
};

// The phases of one frame, in the order they run. Each phase first does
// the loop's own work for it (if any), then the steps registered into it,
// in the order they were added. A service says which phase it steps in, so
// the order of a frame never depends on which service happened to be
// created first.
//
//   AdvanceClock     the clock moves on (scaled and unscaled frame time)
//   PollInput        the backend drains platform events and feeds input
//   AfterInput       services that step once the platform's events are in
//                    (the stand-in SDKs deliver their due callbacks)
//   UiInput          scripted input is fed, the frame's pointer events go
//                    to the UI
//   WorldInput       presses go to world objects with a collider
//   PostedWork       the work posted to the main-thread dispatcher runs
//   BehaviourStart   Start of every behaviour that is due
//   BehaviourUpdate  Update of every started behaviour
//   AssetLoads       asynchronous asset loads complete
//   Audio            sources and mixers follow their settings
//   UpdateWaits      coroutines waiting for the next update and elapsed
//                    delays resume (never those parked during this frame)
//   Tweens           tweens and sequences advance
//   Keyframes        keyframe animations advance
//   Layout           the UI boxes are laid out, when anything moved them
//   Draw             the backend draws the frame
//   EndOfFrameWaits  coroutines waiting for the end of the frame resume
//   DestroyMarked    what was destroyed during the frame is freed
//   Pace             the backend waits out the rest of the frame
enum class FramePhase {
    AdvanceClock,
    PollInput,
    AfterInput,
    UiInput,
    WorldInput,
    PostedWork,
    BehaviourStart,
    BehaviourUpdate,
    AssetLoads,
    Audio,
    UpdateWaits,
    Tweens,
    Keyframes,
    Layout,
    Draw,
    EndOfFrameWaits,
    DestroyMarked,
    Pace,
};

inline constexpr std::size_t FramePhaseCount = static_cast<std::size_t>(FramePhase::Pace) + 1;

// The phase's name as written above, for messages.
const char* FramePhaseName(FramePhase phase);

// The engine instance: scenes, time, coroutine scheduler, dispatcher,
// application settings, services and the main loop over a backend. One
// frame runs the phases of FramePhase in their order.
// Only one runtime is current at a time (tests make one each).
class Runtime {
public:
    explicit Runtime(std::unique_ptr<Backend> backend = std::make_unique<VirtualClockBackend>());
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    Time& GetTime() { return m_time; }
    Scheduler& GetScheduler() { return m_scheduler; }
    SceneManager& GetScenes() { return m_scenes; }
    Application& GetApplication() { return m_application; }
    MainThreadDispatcher& GetDispatcher() { return *m_dispatcher; }
    // For threads that may outlive a frame: a post after shutdown is dropped.
    std::shared_ptr<MainThreadDispatcher> SharedDispatcher() { return m_dispatcher; }
    Backend& GetBackend() { return *m_backend; }

    template <class T> T& GetService() {
        auto it = m_serviceIndex.find(std::type_index(typeid(T)));
        if (it != m_serviceIndex.end()) {
            return static_cast<T&>(*m_services[it->second]);
        }
        auto service = std::make_unique<T>(*this);
        T& ref = *service;
        m_serviceIndex.emplace(std::type_index(typeid(T)), m_services.size());
        m_services.push_back(std::move(service));
        return ref;
    }
    template <class T> T* FindService() {
        auto it = m_serviceIndex.find(std::type_index(typeid(T)));
        return it == m_serviceIndex.end() ? nullptr : static_cast<T*>(m_services[it->second].get());
    }

    // Runs `work` in every frame at `phase`, after the loop's own work for
    // it and after the steps added to it before. An exception escaping a
    // step is logged and the frame goes on.
    void AddStep(FramePhase phase, std::function<void(Runtime&)> work);

    void RunFrame();
    // Runs frames until a quit is requested or `maxFrames` ran (-1: no limit).
    void Run(std::int64_t maxFrames = -1);
    // Quit hooks, then every scene destroyed, detached tasks ended, the
    // dispatcher closed. Runs once; the destructor calls it if needed.
    void Shutdown();
    bool IsShutDown() const { return m_shutDown; }

private:
    void RunOwnWork(FramePhase phase, double frameStart, double interval);

    std::unique_ptr<Backend> m_backend;
    Time m_time;
    Application m_application;
    Scheduler m_scheduler;
    std::shared_ptr<MainThreadDispatcher> m_dispatcher = std::make_shared<MainThreadDispatcher>();
    std::vector<std::unique_ptr<RuntimeService>> m_services;
    std::unordered_map<std::type_index, std::size_t> m_serviceIndex;
    SceneManager m_scenes;
    std::array<std::vector<std::function<void(Runtime&)>>, FramePhaseCount> m_steps;
    double m_lastFrameStart = -1;
    bool m_shutDown = false;
};

} // namespace engine
