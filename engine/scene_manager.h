#pragma once

#include <cstdint>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/scene_behaviour.h"
#include "engine/scene_object.h"

namespace engine {

class Runtime;

enum class SceneLoadMode { Single, Additive };

// Holds the loaded scenes and walks their behaviours for the loop. The
// walkers are private to the loop (friend Runtime): every behaviour hook is
// called from here, with exceptions logged. Objects and behaviours created
// during a walk join it from the next frame; everything destroyed during a
// frame is freed at its end, so pointers taken inside a frame stay valid
// until then.
class SceneManager {
public:
    explicit SceneManager(Runtime& runtime);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    Runtime& GetRuntime() const { return *m_runtime; }

    // An empty scene; Single marks every other scene (but the persistent
    // one) to unload at the end of the frame.
    Scene& CreateScene(std::string name, SceneLoadMode mode = SceneLoadMode::Additive);
    Scene* FindScene(std::string_view name) const;
    // The scene new objects go to: the last one created.
    Scene& ActiveScene();
    // Objects that survive scene loads live here.
    Scene& PersistentScene() { return *m_persistent; }
    std::vector<Scene*> Scenes() const;
    // Unloads a scene by name at the end of the frame; false if not loaded.
    bool UnloadScene(std::string_view name);

    // Creates an object at the root of the active scene.
    SceneObject* CreateObject(std::string name);
    // Marks a root object to survive scene loads (moves it to the persistent scene).
    void SurviveSceneLoads(SceneObject& object);

    // Visits every behaviour of type T in the loaded scenes, in creation
    // order, without allocating. A final T (the engine's sprites, colliders,
    // canvases, cameras, ...) is read from its own index, so the walk costs
    // as many steps as there are T, not as there are behaviours; any other T
    // is looked for among all behaviours. Activity is judged as the walk
    // reaches each one, so reparenting and activation need no bookkeeping.
    // Behaviours added during the walk are left to the next one.
    template <class T, class Visit> void ForEach(Inactive inactive, Visit&& visit) const {
        auto wanted = [inactive](const SceneBehaviour* b) {
            return b != nullptr && !b->IsDestroyMarked() && !b->GetObject().IsDestroyMarked() &&
                   (inactive == Inactive::Include || b->IsActiveAndEnabled());
        };
        if constexpr (std::is_final_v<T>) {
            const auto it = m_byType.find(std::type_index(typeid(T)));
            if (it == m_byType.end()) {
                return;
            }
            // Index loop: a visit may add behaviours, which may move the list.
            const std::vector<SceneBehaviour*>& all = it->second;
            const std::size_t count = all.size();
            for (std::size_t i = 0; i < count; ++i) {
                if (wanted(all[i])) {
                    visit(static_cast<T*>(all[i]));
                }
            }
        } else {
            const std::size_t count = m_behaviours.size();
            for (std::size_t i = 0; i < count; ++i) {
                if (wanted(m_behaviours[i])) {
                    if (auto* t = dynamic_cast<T*>(m_behaviours[i])) {
                        visit(t);
                    }
                }
            }
        }
    }
    // Every behaviour of type T in the loaded scenes, in creation order.
    template <class T> std::vector<T*> FindAll(Inactive inactive = Inactive::Exclude) const {
        std::vector<T*> found;
        ForEach<T>(inactive, [&found](T* t) { found.push_back(t); });
        return found;
    }
    template <class T> T* FindFirst(Inactive inactive = Inactive::Exclude) const {
        auto all = FindAll<T>(inactive);
        return all.empty() ? nullptr : all.front();
    }
    // The first object of that name at any depth of the loaded scenes.
    SceneObject* FindObject(std::string_view name) const;

    std::size_t BehaviourCount() const;

    // Whether anything that places UI boxes (objects made, moved, shown,
    // hidden or freed, behaviours added or switched, box settings) changed
    // since the UI was last laid out. The layout clears it; everything
    // else only sets it, so a clean frame lays nothing out.
    void MarkLayoutDirty() { m_layoutDirty = true; }
    bool IsLayoutDirty() const { return m_layoutDirty; }
    void ClearLayoutDirty() { m_layoutDirty = false; }

    // Used by SceneObject/SceneBehaviour.
    void Register(SceneBehaviour& behaviour);
    void WakeIfDue(SceneBehaviour& behaviour);
    void WakeSubtree(SceneObject& object);
    // Told by SceneObject::SetActive(false), for WakeSubtree.
    void NoteDeactivation() { ++m_deactivations; }
    void MarkObject(SceneObject& object, double delaySeconds);
    void MarkBehaviour(SceneBehaviour& behaviour);

private:
    friend class Runtime;
    friend class SceneLoader;

    void RunStarts();
    void RunUpdates();
    void RunApplicationQuit();
    // Frees what was marked; runs OnDestroy hooks. Loops until nothing new
    // is marked by those hooks.
    void DestroyMarked();
    // Marks everything for destruction (shutdown) and frees it.
    void DestroyAll();
    // Frees a scene that never woke (a failed load) at once.
    void Discard(Scene& scene);

    template <class Hook> void Call(SceneBehaviour& behaviour, const char* hookName, Hook hook);
    void FreeSubtree(SceneObject& object);
    void CallDestroyHooks(SceneObject& object);
    void ForgetBehaviour(SceneBehaviour& behaviour);

    struct DelayedDestroy {
        ObjectRef<SceneObject> object;
        double due;
    };

    Runtime* m_runtime;
    std::unique_ptr<Scene> m_persistent;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::vector<SceneBehaviour*> m_behaviours;
    // The same behaviours by their own type, each list in creation order;
    // a freed one leaves a null until the end-of-frame compaction.
    std::unordered_map<std::type_index, std::vector<SceneBehaviour*>> m_byType;
    std::vector<ObjectRef<SceneObject>> m_markedObjects;
    std::vector<ObjectRef<SceneBehaviour>> m_markedBehaviours;
    std::vector<DelayedDestroy> m_delayed;
    bool m_needsCompaction = false;
    // Counts deactivations, so that a walk can tell whether a hook it ran
    // deactivated an object above the one it is at.
    std::uint64_t m_deactivations = 0;
    bool m_layoutDirty = true;
};

} // namespace engine
