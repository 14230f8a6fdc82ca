/*
 * Hands out the framework's components from one process-wide cache of weak references, and
 * forwards two operations to function pointers that the game supplies. InitializeComponent fills
 * the cache; until it has run, the references are empty and an accessor raises std::logic_error
 * instead of returning. The operations have a store of their own, filled by InstallGameOperations,
 * so neither set-up step depends on the other.
 */
#include "game_services/game_entry.h"

#include <stdexcept>
#include <string>

#include "engine/field_reader.h"
#include "framework/audio/audio_component.h"
#include "framework/event_component.h"
#include "framework/game_entry.h"
#include "framework/log.h"
#include "framework/object_pool_component.h"
#include "framework/procedure_component.h"
#include "framework/resource/resource_component.h"
#include "framework/ui/ui_component.h"
#include "game_services/data_component.h"

namespace {

using TamsuFramework::Runtime::EventComponent;
using TamsuFramework::Runtime::ProcedureComponent;
using TamsuFramework::Runtime::Component::AudioComponent;
using TamsuFramework::Runtime::Component::DataComponent;
using TamsuFramework::Runtime::Component::ObjectPoolComponent;
using TamsuFramework::Runtime::Component::ResourceComponent;
using TamsuFramework::Runtime::Component::UIComponent;

// Weak: a component destroyed at shutdown reads as empty, never dangles.
struct Services {
    engine::ObjectRef<ResourceComponent> res;
    engine::ObjectRef<UIComponent> ui;
    engine::ObjectRef<ProcedureComponent> procedure;
    engine::ObjectRef<AudioComponent> audio;
    engine::ObjectRef<ObjectPoolComponent> objectPool;
    engine::ObjectRef<EventComponent> event;
    engine::ObjectRef<DataComponent> data;
};

// The function-local static is built on the first call, so it can be used whatever the order in
// which other static objects are initialised.
Services& Held() {
    static Services services;
    return services;
}

// Set by the game at start-up, on the main thread, and kept apart from the
// services: those come and go with the scenes, the operations do not.
GameEntry::GameOperations g_operations;

// Checks the pointer on every call and returns it for the caller to invoke. `name` ends up in the
// error text, as in "GameEntry.SaveModelData is not installed: ...".
template <class F> F Installed(F operation, const char* name) {
    if (operation == nullptr) {
        throw std::logic_error(std::string("GameEntry.") + name +
                               " is not installed: the game installs its operations at start-up");
    }
    return operation;
}

// Get() is asked anew on each access, so a component destroyed after caching raises the same error
// as one that was never found.
template <class T> T& Require(const engine::ObjectRef<T>& ref, const char* name) {
    T* service = ref.Get();
    if (service == nullptr) {
        throw std::logic_error(std::string("GameEntry.") + name +
                               " is empty: the component was not found when the services were cached");
    }
    return *service;
}

// A missing component is only logged here and null is returned, so the remaining ones are still
// fetched; the error is raised later, when the empty reference is read through Require.
template <class T> T* Fetch(const char* name) {
    T* component = TamsuFramework::Runtime::GameEntry::GetComponent<T>();
    if (component == nullptr) {
        Log::Error(std::string("GameEntry: no ") + name + " is registered");
    }
    return component;
}

} // namespace

ResourceComponent& GameEntry::Res() {
    return Require(Held().res, "Res");
}
DataComponent& GameEntry::Data() {
    return Require(Held().data, "Data");
}
UIComponent& GameEntry::UI() {
    return Require(Held().ui, "UI");
}
AudioComponent& GameEntry::Audio() {
    return Require(Held().audio, "Audio");
}
ObjectPoolComponent& GameEntry::ObjectPool() {
    return Require(Held().objectPool, "ObjectPool");
}
ProcedureComponent& GameEntry::Procedure() {
    return Require(Held().procedure, "Procedure");
}
EventComponent& GameEntry::Event() {
    return Require(Held().event, "Event");
}
// Tests the reference without Require, so an empty cache gives false rather than an error.
bool GameEntry::HasUI() {
    return Held().ui != nullptr;
}

// Running it again replaces all seven references, and a component no longer registered then leaves
// its reference empty.
void GameEntry::InitializeComponent() {
    Services& held = Held();
    held.res.Reset(Fetch<ResourceComponent>("ResourceComponent"));
    held.ui.Reset(Fetch<UIComponent>("UIComponent"));
    held.procedure.Reset(Fetch<ProcedureComponent>("ProcedureComponent"));
    held.audio.Reset(Fetch<AudioComponent>("AudioComponent"));
    held.objectPool.Reset(Fetch<ObjectPoolComponent>("ObjectPoolComponent"));
    held.event.Reset(Fetch<EventComponent>("EventComponent"));
    held.data.Reset(Fetch<DataComponent>("DataComponent"));
}

// Clears the services only; the installed game operations stay in place.
void GameEntry::ResetForTests() {
    Held() = Services{};
}

// Replaces the whole set: a pointer left null in `operations` makes its call raise again, even if
// an earlier set had supplied it.
void GameEntry::InstallGameOperations(const GameOperations& operations) {
    g_operations = operations;
}

void GameEntry::SaveModelData() {
    Installed(g_operations.saveModelData, "SaveModelData")();
}

std::int64_t GameEntry::GetBuildRewardXiuweiByMinute(int minute) {
    return Installed(g_operations.buildRewardXiuweiByMinute, "GetBuildRewardXiuweiByMinute")(minute);
}

void GameEntry::ReadFields(engine::FieldReader& fields) {
    fields.Read("DebugConsoleRoot", m_DebugConsoleRoot);
}
