/*
 * Tracks the scene built by one load and wakes it on request. SetBuilt records the scene and its
 * roots' active flags; for a suspended load, Activate later restores those flags, after unloading
 * the other scenes in single mode.
 */
#include "engine/assets/scene_handle.h"

#include <algorithm>

namespace engine {

Scene* SceneLoadState::GetScene() const {
    if (m_scene == nullptr) {
        return nullptr;
    }
    // The pointer is only compared until it is known to be a live scene.
    const std::vector<Scene*> loaded = m_scenes->Scenes();
    return std::find(loaded.begin(), loaded.end(), m_scene) != loaded.end() ? m_scene : nullptr;
}

void SceneLoadState::SetBuilt(Scene& scene, std::vector<bool> rootActive) {
    m_scene = &scene;
    m_rootActive = std::move(rootActive);
    // A load that was not suspended counts as activated from here on, so a later Activate returns
    // false.
    m_activated = m_suspend == SuspendLoad::No;
}

bool SceneLoadState::Activate() {
    Scene* scene = GetScene();
    if (scene == nullptr || m_activated) {
        return false;
    }
    m_activated = true;
    if (m_mode == SceneLoadMode::Single) {
        for (Scene* other : m_scenes->Scenes()) {
            if (other != scene && other->Name() != scene->Name()) {
                m_scenes->UnloadScene(other->Name());
            }
        }
    }
    // Stops at the shorter of the two lists: roots without a recorded flag stay as they are.
    for (std::size_t i = 0; i < scene->RootCount() && i < m_rootActive.size(); ++i) {
        scene->RootObject(i)->SetActive(m_rootActive[i]);
    }
    return true;
}

const std::string& SceneHandle::SceneName() const {
    static const std::string none;
    return m_load ? m_load->Address() : none;
}

} // namespace engine
