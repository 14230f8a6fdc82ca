/*
 * Keeps a scene's root objects in creation order and finds objects by path, handing everything
 * below the root to SceneObject::Find.
 */
#include "engine/scene.h"

#include "engine/scene_manager.h"

namespace engine {

Scene::Scene(SceneManager& manager, std::string name) : m_manager(&manager), m_name(std::move(name)) {}

Scene::~Scene() = default;

Runtime& Scene::GetRuntime() const {
    return m_manager->GetRuntime();
}

SceneObject* Scene::CreateObject(std::string name) {
    m_roots.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))));
    m_manager->MarkLayoutDirty();
    return m_roots.back().get();
}

SceneObject* Scene::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // Only the first unmarked root of that name is searched: with two roots "A", "A/B" gives null
    // if the first has no "B", even if the second does.
    for (const auto& root : m_roots) {
        if (root->Name() == first && !root->IsDestroyMarked()) {
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

} // namespace engine
