#pragma once

#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/object.h"
#include "engine/runtime.h"
#include "engine/scene_behaviour.h"
#include "engine/scene_manager.h"
#include "framework/type_names.h"

namespace TamsuFramework::Util {

// A scene behaviour with one live instance, found in the loaded scenes or
// created on first access on an object named after the type. While
// isPersistence is set, the instance's root object survives scene loads.
// The lock is re-entrant because I() holds it when it calls Instantiate().
template <class T> class TamsuSceneSingleton : public engine::SceneBehaviour {
public:
    static T* I() {
        std::lock_guard lock(s_lock);
        engine::Runtime& runtime = engine::Runtime::Current();
        if (!runtime.GetApplication().IsPlaying()) {
            return Instantiate();
        }
        if (s_instance == nullptr) {
            Instantiate();
        }
        return s_instance.Get();
    }

    static T* Instantiate() {
        std::lock_guard lock(s_lock);
        engine::SceneManager& scenes = engine::Runtime::Current().GetScenes();
        std::vector<T*> found = FindInstances();
        if (found.size() > 1) {
            throw std::runtime_error("'" + FullTypeName(typeid(T)) + "'单例存在多个, 请检查确保单例唯一!");
        }
        if (found.size() == 1) {
            s_instance.Reset(found.front());
            if (isPersistence) {
                scenes.SurviveSceneLoads(found.front()->GetObject().Root());
            }
        } else {
            engine::SceneObject* object = scenes.CreateObject(ShortTypeName(typeid(T)));
            T* created = object->AddBehaviour<T>();
            s_instance.Reset(created);
            if (isPersistence) {
                scenes.SurviveSceneLoads(*object);
            }
        }
        return s_instance.Get();
    }

    // Forgets the instance; a destroyed object counts as the empty instance.
    static void ClearInstance(T* instance) {
        std::lock_guard lock(s_lock);
        if (s_instance == engine::ObjectRef<T>(instance)) {
            s_instance.Reset();
            return;
        }
        throw std::runtime_error("'" + FullTypeName(typeid(T)) + "'单例为NULL无效, 尝试移除失败!");
    }

protected:
    TamsuSceneSingleton() = default;
    virtual void OnInit() {}
    void Wake() override { OnInit(); }

    static inline bool isPersistence = true;

private:
    static std::vector<T*> FindInstances() {
        return engine::Runtime::Current().GetScenes().template FindAll<T>(engine::Inactive::Include);
    }

    static inline std::recursive_mutex s_lock;
    static inline engine::ObjectRef<T> s_instance;
};

} // namespace TamsuFramework::Util
