/*
 * Keeps the loaded scenes and a flat list of their behaviours, and runs the hooks over that list.
 * Register enters a behaviour in two lists, one of all behaviours and one for its type, and the
 * behaviour remembers its slot in both. Destroying has two stages: marking only flags or queues,
 * and DestroyMarked later runs the OnDestroy hooks, forgets the behaviours and frees their owners.
 * Forgetting leaves a null in each list, so walks test for null, and slots are renumbered only at
 * the end of DestroyMarked.
 */
#include "engine/scene_manager.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scheduler.h"

namespace engine {

namespace {

// Calls `visit(node, underEntered)` on `root` and, where it answers true,
// on each child's subtree in sibling order: the recursive walk, on a list
// instead of the call stack, as a tree made by code has no depth limit.
// Children are read by index at each step, so a hook that adds children is
// followed as the recursion would follow it.
template <class Visit> void WalkPreOrder(SceneObject& root, Visit&& visit) {
    struct Open {
        SceneObject* object;
        std::size_t nextChild;
    };
    std::vector<Open> open;
    if (visit(root, false)) {
        open.push_back({&root, 0});
    }
    while (!open.empty()) {
        Open& top = open.back();
        if (top.nextChild >= top.object->ChildCount()) {
            open.pop_back();
            continue;
        }
        // The index moves on before the visit, and `top` is not used after the push below, which
        // may move the list's storage and leave the reference dangling.
        SceneObject& child = *top.object->Child(top.nextChild++);
        if (visit(child, true)) {
            open.push_back({&child, 0});
        }
    }
}

} // namespace

// The persistent scene is held apart from m_scenes, so a Single load, FindScene and UnloadScene
// never reach it.
SceneManager::SceneManager(Runtime& runtime)
    : m_runtime(&runtime), m_persistent(std::make_unique<Scene>(*this, "Persistent")) {}

SceneManager::~SceneManager() = default;

Scene& SceneManager::CreateScene(std::string name, SceneLoadMode mode) {
    // Marking comes before the new scene is added, so that the new one is not marked with the
    // rest. The marked scenes stay in m_scenes until DestroyMarked takes them out.
    if (mode == SceneLoadMode::Single) {
        for (auto& scene : m_scenes) {
            scene->m_unloadMarked = true;
        }
    }
    m_scenes.push_back(std::make_unique<Scene>(*this, std::move(name)));
    return *m_scenes.back();
}

// A marked scene no longer counts, so its name can be used again in the same frame. Of two
// unmarked scenes with one name, the older is found.
Scene* SceneManager::FindScene(std::string_view name) const {
    for (const auto& scene : m_scenes) {
        if (scene->Name() == name && !scene->m_unloadMarked) {
            return scene.get();
        }
    }
    return nullptr;
}

// Searches from the newest back: with A, B and C loaded and C marked, B is the answer. If no
// unmarked scene is left, a new one is made, so callers always get a scene.
Scene& SceneManager::ActiveScene() {
    for (auto it = m_scenes.rbegin(); it != m_scenes.rend(); ++it) {
        if (!(*it)->m_unloadMarked) {
            return **it;
        }
    }
    return CreateScene("Main");
}

std::vector<Scene*> SceneManager::Scenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : m_scenes) {
        if (!scene->m_unloadMarked) {
            scenes.push_back(scene.get());
        }
    }
    return scenes;
}

bool SceneManager::UnloadScene(std::string_view name) {
    Scene* scene = FindScene(name);
    if (scene == nullptr) {
        return false;
    }
    scene->m_unloadMarked = true;
    return true;
}

SceneObject* SceneManager::CreateObject(std::string name) {
    return ActiveScene().CreateObject(std::move(name));
}

// Moves the whole tree the object belongs to, not the object alone, because only roots are owned
// by a scene.
void SceneManager::SurviveSceneLoads(SceneObject& object) {
    SceneObject& root = object.Root();
    if (&root.GetScene() == m_persistent.get()) {
        return;
    }
    // Detaching must come before the scene pointers change: DetachFromOwner finds the owning list
    // through the root's current scene.
    std::unique_ptr<SceneObject> owned = root.DetachFromOwner();
    owned->SetSceneRecursive(*m_persistent);
    m_persistent->m_roots.push_back(std::move(owned));
    MarkLayoutDirty();
}

SceneObject* SceneManager::FindObject(std::string_view name) const {
    std::vector<Scene*> scenes = Scenes();
    scenes.push_back(m_persistent.get());
    // Depth first in sibling order, on a list rather than the call stack.
    std::vector<SceneObject*> pending;
    for (Scene* scene : scenes) {
        // Pushed last to first, so that the first sibling is popped first. Roots A (with child A1)
        // and B go in as B, A and are visited as A, A1, B. The persistent scene comes after all
        // others.
        for (std::size_t i = scene->RootCount(); i-- > 0;) {
            pending.push_back(scene->RootObject(i));
        }
        while (!pending.empty()) {
            SceneObject* node = pending.back();
            pending.pop_back();
            if (node->Name() == name && !node->IsDestroyMarked()) {
                return node;
            }
            for (std::size_t i = node->ChildCount(); i-- > 0;) {
                pending.push_back(node->Child(i));
            }
        }
    }
    return nullptr;
}

std::size_t SceneManager::BehaviourCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_behaviours.begin(), m_behaviours.end(), [](SceneBehaviour* b) { return b != nullptr; }));
}

void SceneManager::Register(SceneBehaviour& behaviour) {
    behaviour.m_slot = m_behaviours.size();
    m_behaviours.push_back(&behaviour);
    // typeid gives the type the behaviour was created as, not the base class, which is the key
    // ForEach looks up for a final type.
    std::vector<SceneBehaviour*>& sameType = m_byType[std::type_index(typeid(behaviour))];
    behaviour.m_typeSlot = sameType.size();
    sameType.push_back(&behaviour);
}

// A hook that throws is logged and the walk goes on to the next behaviour. Callers set their flags
// before calling, so a failed Wake, Start or OnDestroy is not tried again, while a failed Update
// runs again next time.
template <class Hook> void SceneManager::Call(SceneBehaviour& behaviour, const char* hookName, Hook hook) {
    try {
        hook(behaviour);
    } catch (const std::exception& e) {
        EngineLog::Error(std::string("Exception in ") + hookName + " of '" + behaviour.GetObject().Path() + "' (" +
                         behaviour.TypeName() + "): " + e.what());
    } catch (...) {
        EngineLog::Error(std::string("Exception in ") + hookName + " of '" + behaviour.GetObject().Path() + "' (" +
                         behaviour.TypeName() + ")");
    }
}

void SceneManager::WakeIfDue(SceneBehaviour& behaviour) {
    SceneObject& object = behaviour.GetObject();
    if (behaviour.m_woken || behaviour.m_destroyMarked || object.GetScene().IsBuilding() ||
        !object.ActiveInHierarchy()) {
        return;
    }
    // Set before the hook runs: Wake may activate or move objects and so come back here for the
    // same behaviour, which must not wake twice.
    behaviour.m_woken = true;
    Call(behaviour, "Wake", [](SceneBehaviour& b) { b.Wake(); });
}

void SceneManager::WakeSubtree(SceneObject& object) {
    std::uint64_t deactivations = m_deactivations;
    WalkPreOrder(object, [this, &deactivations](SceneObject& node, bool underEntered) {
        // Below an object found active, a child's own flag is all there is
        // to ask, unless a hook has deactivated something since. Only a node
        // found active renews that: then every open node above it is known
        // active (a node found inactive after a deactivation says nothing of
        // its siblings, whose parent may be the one deactivated).
        const bool known = underEntered && deactivations == m_deactivations;
        if (node.GetScene().IsBuilding() || !(known ? node.m_active : node.ActiveInHierarchy())) {
            return false;
        }
        // Renewed before this node's hooks run. If the count was 5 and a Wake below deactivates
        // something, it becomes 6, and the next node asks its whole chain of parents instead of
        // trusting its own flag.
        deactivations = m_deactivations;
        // By index, as a Wake may add behaviours to this node and move the list. Those already
        // woken are passed over by WakeIfDue.
        for (std::size_t i = 0; i < node.m_behaviours.size(); ++i) {
            WakeIfDue(*node.m_behaviours[i]);
        }
        return true;
    });
}

void SceneManager::MarkObject(SceneObject& object, double delaySeconds) {
    if (object.m_destroyMarked) {
        return;
    }
    // A delayed object is not marked yet, so it goes on living and can still be found. With scaled
    // time at 10 and a delay of 2.5 it falls due at 12.5. A delay of zero or less marks it at
    // once.
    if (delaySeconds > 0) {
        m_delayed.push_back({ObjectRef<SceneObject>(&object), m_runtime->GetTime().ScaledTime() + delaySeconds});
        return;
    }
    object.m_destroyMarked = true;
    m_markedObjects.emplace_back(&object);
    MarkLayoutDirty();
}

// Only queues, and serves two cases that DestroyMarked tells apart by m_destroyMarked: a behaviour
// to free, or a live one whose stopped routines are to be cleared.
void SceneManager::MarkBehaviour(SceneBehaviour& behaviour) {
    m_markedBehaviours.emplace_back(&behaviour);
}

void SceneManager::RunStarts() {
    // The count is taken once, so behaviours added by a hook wait for the next walk. One that is
    // inactive or disabled now stays unstarted and is looked at again next time.
    const std::size_t count = m_behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        SceneBehaviour* b = m_behaviours[i];
        if (b == nullptr || !b->m_woken || b->m_started || b->m_destroyMarked || !b->IsActiveAndEnabled()) {
            continue;
        }
        b->m_started = true;
        Call(*b, "Start", [](SceneBehaviour& s) { s.Start(); });
    }
}

void SceneManager::RunUpdates() {
    const std::size_t count = m_behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        SceneBehaviour* b = m_behaviours[i];
        // Requiring m_started means that no behaviour gets an Update before its Start has been
        // called.
        if (b == nullptr || !b->m_started || b->m_destroyMarked || !b->IsActiveAndEnabled()) {
            continue;
        }
        Call(*b, "Update", [](SceneBehaviour& s) { s.Update(); });
    }
}

void SceneManager::RunApplicationQuit() {
    const std::size_t count = m_behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Activity is not asked here: a behaviour that has woken is told of the quit even if it is
        // now inactive or disabled.
        if (SceneBehaviour* b = m_behaviours[i]; b != nullptr && b->m_woken) {
            Call(*b, "OnApplicationQuit", [](SceneBehaviour& s) { s.OnApplicationQuit(); });
        }
    }
}

void SceneManager::CallDestroyHooks(SceneObject& object) {
    WalkPreOrder(object, [this](SceneObject& node, bool) {
        for (std::size_t i = 0; i < node.m_behaviours.size(); ++i) {
            SceneBehaviour& b = *node.m_behaviours[i];
            // The mark stops WakeIfDue from waking the behaviour again once m_woken is cleared.
            // Clearing that before the hook keeps OnDestroy to one call, even when an object is
            // reached both by its own mark and through a marked parent.
            b.m_destroyMarked = true;
            if (b.m_woken) {
                b.m_woken = false;
                Call(b, "OnDestroy", [](SceneBehaviour& s) { s.OnDestroy(); });
            }
        }
        return true;
    });
}

// Nulls the slots instead of erasing them, so the other behaviours' slots and the index of a
// running walk stay right: forgetting b in {a, b, c} leaves {a, null, c}. Must run while the
// behaviour is still whole, as its type is read here.
void SceneManager::ForgetBehaviour(SceneBehaviour& behaviour) {
    if (behaviour.m_slot < m_behaviours.size() && m_behaviours[behaviour.m_slot] == &behaviour) {
        m_behaviours[behaviour.m_slot] = nullptr;
        m_needsCompaction = true;
    }
    if (auto it = m_byType.find(std::type_index(typeid(behaviour))); it != m_byType.end()) {
        std::vector<SceneBehaviour*>& sameType = it->second;
        if (behaviour.m_typeSlot < sameType.size() && sameType[behaviour.m_typeSlot] == &behaviour) {
            sameType[behaviour.m_typeSlot] = nullptr;
        }
    }
}

// Only takes the subtree's behaviours out of the lists. The caller frees the objects afterwards by
// dropping their owner.
void SceneManager::FreeSubtree(SceneObject& object) {
    WalkPreOrder(object, [this](SceneObject& node, bool) {
        for (auto& b : node.m_behaviours) {
            ForgetBehaviour(*b);
        }
        return true;
    });
}

void SceneManager::DestroyMarked() {
    const double now = m_runtime->GetTime().ScaledTime();
    for (auto& delayed : m_delayed) {
        // Due as a wait of the same delay is, whatever the clock's rounding.
        if (Scheduler::IsDue(delayed.due, now) && delayed.object != nullptr) {
            delayed.object->m_destroyMarked = true;
            m_markedObjects.push_back(delayed.object);
            MarkLayoutDirty();
            // Emptied so that the erase below drops the entry, along with entries whose object has
            // died in the meantime.
            delayed.object.Reset();
        }
    }
    std::erase_if(m_delayed, [](const DelayedDestroy& d) { return d.object == nullptr; });

    // OnDestroy hooks may destroy more; bounded so a hook that keeps
    // destroying cannot hang the loop.
    for (int round = 0; round < 64; ++round) {
        // Scenes and marks are moved out before any hook runs, so whatever a hook adds or marks
        // goes into the members and is taken up by the next round. Marks left after the last round
        // stay queued for the next call.
        std::vector<std::unique_ptr<Scene>> unloading;
        for (auto it = m_scenes.begin(); it != m_scenes.end();) {
            if ((*it)->m_unloadMarked) {
                unloading.push_back(std::move(*it));
                it = m_scenes.erase(it);
            } else {
                ++it;
            }
        }
        auto objects = std::exchange(m_markedObjects, {});
        auto behaviours = std::exchange(m_markedBehaviours, {});
        if (unloading.empty() && objects.empty() && behaviours.empty()) {
            break;
        }
        // Objects and behaviours were left out of the layout when marked;
        // an unloaded scene's leave it now.
        if (!unloading.empty()) {
            MarkLayoutDirty();
        }
        for (auto& scene : unloading) {
            // All hooks of the scene run before any of its objects is freed, so an OnDestroy can
            // still reach the scene's other objects.
            for (std::size_t i = 0; i < scene->m_roots.size(); ++i) {
                CallDestroyHooks(*scene->m_roots[i]);
            }
            for (auto& root : scene->m_roots) {
                FreeSubtree(*root);
            }
            scene.reset();
        }
        for (auto& ref : behaviours) {
            SceneBehaviour* b = ref.Get();
            if (b == nullptr) {
                continue;
            }
            if (!b->m_destroyMarked) {
                b->m_stoppedRoutines.clear();
                continue;
            }
            if (b->m_woken) {
                b->m_woken = false;
                Call(*b, "OnDestroy", [](SceneBehaviour& s) { s.OnDestroy(); });
            }
            ForgetBehaviour(*b);
            auto& owned = b->GetObject().m_behaviours;
            std::erase_if(owned, [b](const auto& p) { return p.get() == b; });
        }
        // Two passes for the same reason: every marked object's hooks run before the first one is
        // freed. The second pass asks each reference again, because a marked child is already gone
        // if its marked parent was freed first.
        for (auto& ref : objects) {
            if (SceneObject* object = ref.Get()) {
                CallDestroyHooks(*object);
            }
        }
        for (auto& ref : objects) {
            if (SceneObject* object = ref.Get()) {
                FreeSubtree(*object);
                object->DetachFromOwner().reset();
            }
        }
    }

    if (m_needsCompaction) {
        // Erasing keeps the creation order that the walks follow. Every slot must then be
        // renumbered, or ForgetBehaviour would miss its entry and leave a dangling pointer.
        std::erase(m_behaviours, nullptr);
        for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
            m_behaviours[i]->m_slot = i;
        }
        for (auto& [type, sameType] : m_byType) {
            std::erase(sameType, nullptr);
            for (std::size_t i = 0; i < sameType.size(); ++i) {
                sameType[i]->m_typeSlot = i;
            }
        }
        m_needsCompaction = false;
    }
}

void SceneManager::DestroyAll() {
    for (auto& scene : m_scenes) {
        scene->m_unloadMarked = true;
    }
    for (std::size_t i = 0; i < m_persistent->m_roots.size(); ++i) {
        MarkObject(*m_persistent->m_roots[i], 0);
    }
    // Waiting for a due time is pointless here, since every scene and every persistent root is
    // already marked. Scenes are unloaded before the persistent objects, and the persistent scene
    // itself remains, without those roots.
    m_delayed.clear();
    DestroyMarked();
}

} // namespace engine

namespace engine {

// Runs no OnDestroy, as nothing here has woken. The behaviours must be forgotten before the scene
// is erased, or the lists would point at freed memory. Their nulls stay until the next
// DestroyMarked.
void SceneManager::Discard(Scene& scene) {
    for (auto& root : scene.m_roots) {
        FreeSubtree(*root);
    }
    std::erase_if(m_scenes, [&scene](const auto& s) { return s.get() == &scene; });
}

} // namespace engine
