#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene_object.h"

namespace engine {

class Runtime;
class SceneManager;

// A loaded scene: a name and its root objects in order. Owned by the scene
// manager; unloading is deferred to the end of the frame like destruction.
class Scene {
public:
    Scene(SceneManager& manager, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_name; }
    SceneManager& Manager() const { return *m_manager; }
    Runtime& GetRuntime() const;

    SceneObject* CreateObject(std::string name);
    std::size_t RootCount() const { return m_roots.size(); }
    SceneObject* RootObject(std::size_t index) const { return m_roots.at(index).get(); }
    // An object by path from the roots ("UIRoot/Top").
    SceneObject* Find(std::string_view path) const;

    bool IsUnloadMarked() const { return m_unloadMarked; }

    // While a scene is being built from a file, behaviours are not woken as
    // they are added; the loader wakes them once every field is set.
    bool IsBuilding() const { return m_building; }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class SceneLoader;

    SceneManager* m_manager;
    std::string m_name;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
    bool m_unloadMarked = false;
    bool m_building = false;
};

} // namespace engine
