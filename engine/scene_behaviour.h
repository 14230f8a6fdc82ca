#pragma once

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class FieldReader;
class Runtime;
class SceneObject;
class SceneManager;

// A behaviour attached to a scene object: the unit of game code the loop
// drives. Its hooks are protected no-ops that only the scene calls:
//   Wake        when it is added to an active object, or when its object first
//               becomes active (after the scene's fields are set, on load);
//   Start       before its first Update;
//   Update      once per frame while it and its object are active;
//   OnDestroy   when it is freed at the end of the frame it was destroyed in
//               (only if it had woken);
//   OnApplicationQuit  once, when the application quits, before destruction.
// An exception escaping a hook is logged and the loop goes on.
class SceneBehaviour : public Object {
public:
    ~SceneBehaviour() override;

    SceneObject& GetObject() const { return *m_object; }
    Runtime& GetRuntime() const;
    const std::string& TypeName() const { return m_typeName; }

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasWoken() const { return m_woken; }

    // Starts a timed loop that lives no longer than this behaviour.
    void StartRoutine(Routine routine);
    // Stops every timed loop on this behaviour; safe from inside one of them.
    void StopAllRoutines();
    std::size_t RunningRoutineCount() const;

    // Destroys this behaviour at the end of the frame.
    void Destroy();
    bool IsDestroyMarked() const { return m_destroyMarked; }

    // Serialized fields set from a scene file; unknown names are rejected by
    // the reader after this returns.
    virtual void ReadFields(FieldReader& fields);

protected:
    SceneBehaviour() = default;

    virtual void Wake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneManager;
    friend class SceneObject;

    SceneObject* m_object = nullptr;
    std::string m_typeName;
    std::vector<Routine> m_routines;
    std::vector<Routine> m_stoppedRoutines;
    std::size_t m_slot = 0;
    // Place in the scene manager's index of its own type.
    std::size_t m_typeSlot = 0;
    bool m_enabled = true;
    bool m_woken = false;
    bool m_started = false;
    bool m_destroyMarked = false;
};

} // namespace engine
