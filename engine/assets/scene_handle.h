#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/async_operation.h"
#include "engine/scene_manager.h"

namespace engine {

// Whether a loaded scene is held back from activation.
enum class SuspendLoad { No, Yes };

// State of one scene load. A suspended load builds the scene with its root
// objects inactive, so nothing of it wakes, and activates it (restoring the
// roots' own active flags; a single-mode load then unloads the other
// scenes) only when told.
class SceneLoadState final : public OperationState {
public:
    SceneLoadState(SceneManager& scenes, std::string address, SceneLoadMode mode, SuspendLoad suspend, int priority)
        : m_scenes(&scenes), m_address(std::move(address)), m_mode(mode), m_suspend(suspend), m_priority(priority) {}

    const std::string& Address() const { return m_address; }
    SceneLoadMode Mode() const { return m_mode; }
    SuspendLoad Suspend() const { return m_suspend; }
    int Priority() const { return m_priority; }

    // The built scene while it is still loaded.
    Scene* GetScene() const;
    bool IsActivated() const { return m_activated; }
    // Activates a suspended scene; false if there is none to activate.
    bool Activate();

    // Called by the package when the scene is built.
    void SetBuilt(Scene& scene, std::vector<bool> rootActive);

private:
    SceneManager* m_scenes;
    std::string m_address;
    SceneLoadMode m_mode;
    SuspendLoad m_suspend;
    int m_priority;
    Scene* m_scene = nullptr;
    std::vector<bool> m_rootActive;
    bool m_activated = false;
};

// A scene load, awaitable: it completes at the AssetLoads phase once the scene
// is built (and, unless suspended, awake). The scene is named after its
// address. A failure carries the package's error text naming the address.
class SceneHandle : public AsyncOperation {
public:
    SceneHandle() = default;
    explicit SceneHandle(std::shared_ptr<SceneLoadState> state) : AsyncOperation(state), m_load(std::move(state)) {}

    const std::string& SceneName() const;
    Scene* GetScene() const { return m_load ? m_load->GetScene() : nullptr; }
    int Priority() const { return m_load ? m_load->Priority() : 0; }
    bool IsActivated() const { return m_load && m_load->IsActivated(); }
    // Lets a suspended scene wake, at once; false when the load is not done,
    // failed, was not suspended or the scene is gone.
    bool ActivateScene() const { return m_load && m_load->Activate(); }

private:
    std::shared_ptr<SceneLoadState> m_load;
};

} // namespace engine
