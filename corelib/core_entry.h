#pragma once

#include <concepts>
#include <memory>
#include <typeindex>

#include "corelib/core_module.h"

namespace core {

// Entry of the core package: its modules and its once-per-frame update.
//
// GetModule<T> makes the module of type T (EventManager, FsmManager,
// ProcedureManager) on its first request and returns the same one until
// Shutdown. Update runs the modules in ascending UpdateOrder: the event
// manager (the events queued by Fire), the state machine manager (the
// current state of each machine), the procedure manager. Shutdown shuts
// them down in the reverse order, so the procedure state machine is
// destroyed while the state machine manager still runs; then it frees the
// modules and empties the reference pool. After Shutdown the entry starts
// over empty.
//
// Main thread only, Update and Shutdown not from within a module's update.
// Modules are kept in storage that is never destroyed, so no hook runs at
// static destruction time.
class CoreEntry {
public:
    CoreEntry() = delete;

    // Never null.
    template <std::derived_from<CoreModule> T> static T* GetModule() {
        return static_cast<T*>(
            GetModule(typeid(T), []() -> std::unique_ptr<CoreModule> { return std::make_unique<T>(); }));
    }

    static int ModuleCount() noexcept;

    static void Update(float elapseSeconds, float realElapseSeconds);
    // Completes even when a shutdown hook throws, then rethrows the first
    // error. Raises CoreException when called during Update.
    static void Shutdown();

private:
    static CoreModule* GetModule(std::type_index type, std::unique_ptr<CoreModule> (*make)());
};

} // namespace core
