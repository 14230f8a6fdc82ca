#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/scene_behaviour.h"

namespace engine {

class Scene;
class Runtime;

struct Transform {
    Vec2 localPosition;
    float localScale = 1;
    float localRotation = 0; // degrees, counter-clockwise
};

enum class Inactive { Exclude, Include };

// A node of a scene: a name, a parent, children in sibling order, an active
// flag, a transform and behaviours. The scene owns its root objects, each
// object owns its children and behaviours; everybody else holds ObjectRefs.
// Destruction is deferred to the end of the frame.
class SceneObject final : public Object {
public:
    ~SceneObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    Scene& GetScene() const { return *m_scene; }
    Runtime& GetRuntime() const;

    SceneObject* Parent() const { return m_parent; }
    SceneObject& Root();
    std::size_t ChildCount() const { return m_children.size(); }
    SceneObject* Child(std::size_t index) const;
    // A descendant by a '/'-separated path of names ("Top/PageMain").
    SceneObject* Find(std::string_view path) const;
    SceneObject* CreateChild(std::string name);
    // Moves this object under `parent` (null: to its scene's roots), keeping
    // its local placement, as the last sibling.
    void SetParent(SceneObject* parent);
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    // Path from the scene root, for messages.
    std::string Path() const;

    bool ActiveSelf() const { return m_active; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Counts as a change of placement (the UI is laid out again).
    Transform& GetTransform();
    const Transform& GetTransform() const { return m_transform; }
    Vec2 LocalPosition() const { return m_transform.localPosition; }
    void SetLocalPosition(Vec2 position);
    float LocalScale() const { return m_transform.localScale; }
    void SetLocalScale(float scale);
    // A turn places no UI box, so it leaves the layout clean.
    float LocalRotation() const { return m_transform.localRotation; }
    void SetLocalRotation(float degrees) { m_transform.localRotation = degrees; }
    // Position in the scene's world, through the parents' placement.
    Vec2 WorldPosition() const;
    float WorldScale() const;

    template <class T, class... Args> T* AddBehaviour(Args&&... args) {
        auto behaviour = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T* raw = behaviour.get();
        Attach(std::move(behaviour), DisplayName(typeid(T)));
        return raw;
    }
    // Attaches a behaviour made elsewhere (the scene loader's type table).
    SceneBehaviour* AddBehaviour(std::unique_ptr<SceneBehaviour> behaviour, std::string typeName);

    template <class T> T* GetBehaviour() const {
        for (const auto& b : m_behaviours) {
            if (auto* t = dynamic_cast<T*>(b.get()); t != nullptr && !b->IsDestroyMarked()) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> T* GetBehaviourInChildren(Inactive inactive = Inactive::Exclude) const {
        if (inactive == Inactive::Exclude && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* t = GetBehaviour<T>()) {
            return t;
        }
        for (const auto& child : m_children) {
            if (T* t = child->GetBehaviourInChildren<T>(inactive)) {
                return t;
            }
        }
        return nullptr;
    }
    std::size_t BehaviourCount() const { return m_behaviours.size(); }
    SceneBehaviour* Behaviour(std::size_t index) const { return m_behaviours.at(index).get(); }

    // Destroys the object and its subtree at the end of the frame (or after
    // `delaySeconds` of scaled time).
    void Destroy(double delaySeconds = 0);
    bool IsDestroyMarked() const { return m_destroyMarked; }

    // Tells the UI layout that a box under this object may have moved;
    // behaviours whose settings place boxes call it when those change.
    void MarkLayoutDirty() const;

private:
    friend class Scene;
    friend class SceneManager;
    friend class SceneLoader;

    SceneObject(Scene& scene, std::string name);
    static std::string DisplayName(const std::type_info& type);
    SceneBehaviour* Attach(std::unique_ptr<SceneBehaviour> behaviour, std::string typeName);
    std::unique_ptr<SceneObject> DetachFromOwner();
    std::vector<std::unique_ptr<SceneObject>>& Siblings();
    void SetSceneRecursive(Scene& scene);

    std::string m_name;
    Scene* m_scene;
    SceneObject* m_parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<SceneBehaviour>> m_behaviours;
    Transform m_transform;
    bool m_active = true;
    bool m_destroyMarked = false;
};

} // namespace engine
