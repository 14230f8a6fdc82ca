#pragma once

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

enum class LoopStep { AfterInput, Update, Animate };

// The engine instance: scenes, time, coroutine scheduler, dispatcher,
// application settings, services and the main loop over a backend.
//
// One frame, always in this order:
//   1. advance the clock (scaled and unscaled frame time)
//   2. poll platform events and input (backend), then AfterInput steps
//   3. run the work posted to the main-thread dispatcher
//   4. Start every behaviour that is due, then Update every started one,
//      then the Update steps (asset loads complete here)
//   5. resume coroutines waiting for the next update and elapsed delays
//   6. Animate steps (tweens, keyframe animation)
//   7. draw (backend)
//   8. resume coroutines waiting for the end of the frame
//   9. free what was destroyed during the frame
//  10. pace to the target frame rate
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

    void AddStep(LoopStep step, std::function<void(Runtime&)> work);

    void RunFrame();
    // Runs frames until a quit is requested or `maxFrames` ran (-1: no limit).
    void Run(std::int64_t maxFrames = -1);
    // Quit hooks, then every scene destroyed, detached tasks ended, the
    // dispatcher closed. Runs once; the destructor calls it if needed.
    void Shutdown();
    bool IsShutDown() const { return m_shutDown; }

private:
    std::unique_ptr<Backend> m_backend;
    Time m_time;
    Application m_application;
    Scheduler m_scheduler;
    std::shared_ptr<MainThreadDispatcher> m_dispatcher = std::make_shared<MainThreadDispatcher>();
    std::vector<std::unique_ptr<RuntimeService>> m_services;
    std::unordered_map<std::type_index, std::size_t> m_serviceIndex;
    SceneManager m_scenes;
    std::vector<std::function<void(Runtime&)>> m_afterInput;
    std::vector<std::function<void(Runtime&)>> m_update;
    std::vector<std::function<void(Runtime&)>> m_animate;
    double m_lastFrameStart = -1;
    bool m_shutDown = false;
};

} // namespace engine
