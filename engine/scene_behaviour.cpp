/*
 * Holds a behaviour's routines and its enabled and destroy flags. Running routines sit in one list
 * and stopped ones move to a second, because a coroutine frame must not be freed while its body
 * runs. Stopping and destroying only mark the behaviour with the scene manager, which does the
 * freeing later.
 */
#include "engine/scene_behaviour.h"

#include <algorithm>

#include "engine/field_reader.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"

namespace engine {

SceneBehaviour::~SceneBehaviour() {
    // Routines may refer to this behaviour's members: end them first.
    m_routines.clear();
    m_stoppedRoutines.clear();
    EndLife();
}

Runtime& SceneBehaviour::GetRuntime() const {
    return m_object->GetRuntime();
}

void SceneBehaviour::SetEnabled(bool enabled) {
    if (enabled != m_enabled) {
        m_enabled = enabled;
        m_object->MarkLayoutDirty();
    }
}

bool SceneBehaviour::IsActiveAndEnabled() const {
    return m_enabled && m_object->ActiveInHierarchy();
}

void SceneBehaviour::StartRoutine(Routine routine) {
    // A finished routine keeps its frame until pruned here. One that calls StartRoutine from its
    // own body is not done yet, so it stays.
    m_routines.erase(std::remove_if(m_routines.begin(), m_routines.end(), [](const Routine& r) { return r.IsDone(); }),
                     m_routines.end());
    // A routine runs up to its first wait as soon as it is created, so it may already be over; its
    // frame is then freed with the parameter.
    if (routine.IsDone()) {
        return;
    }
    routine.SetOwnerName(m_object->Path() + " (" + m_typeName + ")");
    m_routines.push_back(std::move(routine));
}

void SceneBehaviour::StopAllRoutines() {
    // A routine may call this from its own body; its frame is freed at the
    // end of the frame, never while it runs.
    for (Routine& routine : m_routines) {
        // Must come before the move, which empties this handle and would turn Cancel into a no-op.
        routine.Cancel();
        m_stoppedRoutines.push_back(std::move(routine));
    }
    m_routines.clear();
    if (!m_stoppedRoutines.empty()) {
        m_object->GetScene().Manager().MarkBehaviour(*this);
    }
}

std::size_t SceneBehaviour::RunningRoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_routines.begin(), m_routines.end(), [](const Routine& r) { return !r.IsDone(); }));
}

void SceneBehaviour::Destroy() {
    // A second call does nothing, so the behaviour is handed to the manager for destruction once.
    if (!m_destroyMarked) {
        m_destroyMarked = true;
        m_object->MarkLayoutDirty();
        m_object->GetScene().Manager().MarkBehaviour(*this);
    }
}

void SceneBehaviour::ReadFields(FieldReader&) {}

} // namespace engine
