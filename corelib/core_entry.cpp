/*
 * Keeps the modules in one list sorted by update order, finds them by exact type and makes them on
 * a miss. The update walks a copy of that list forwards, and the shutdown walks the list itself
 * backwards before emptying it. IsUpdating, set around the update's loop, lets the shutdown refuse
 * a call made from inside it.
 */
#include "corelib/core_entry.h"

#include <algorithm>
#include <vector>

#include "corelib/core_exception.h"
#include "corelib/error_collector.h"
#include "corelib/reference_pool.h"

namespace core {
namespace {

struct Module {
    std::type_index Type;
    std::unique_ptr<CoreModule> Instance;
};

struct EntryStorage {
    // Sorted by UpdateOrder; equal orders keep the order of creation.
    std::vector<Module> Modules;
    bool IsUpdating = false;
};

// Leaked on purpose: see the class comment.
EntryStorage& Storage() {
    static EntryStorage* storage = new EntryStorage();
    return *storage;
}

} // namespace

CoreModule* CoreEntry::GetModule(std::type_index type, std::unique_ptr<CoreModule> (*make)()) {
    auto& modules = Storage().Modules;
    const auto found =
        std::find_if(modules.begin(), modules.end(), [&](const Module& module) { return module.Type == type; });
    if (found != modules.end()) {
        return found->Instance.get();
    }
    std::unique_ptr<CoreModule> made = make();
    const int order = made->UpdateOrder();
    // Searched after make(), which may itself request modules and move the list. With orders 0, 10
    // and 10 held, a new 10 goes last and a new 5 goes before the first 10.
    const auto position = std::find_if(modules.begin(), modules.end(),
                                       [&](const Module& module) { return module.Instance->UpdateOrder() > order; });
    return modules.insert(position, Module{type, std::move(made)})->Instance.get();
}

int CoreEntry::ModuleCount() noexcept {
    return static_cast<int>(Storage().Modules.size());
}

void CoreEntry::Update(float elapseSeconds, float realElapseSeconds) {
    EntryStorage& storage = Storage();
    // A module made by a handler during this update waits for the next one.
    std::vector<CoreModule*> modules;
    modules.reserve(storage.Modules.size());
    for (const Module& module : storage.Modules) {
        modules.push_back(module.Instance.get());
    }
    storage.IsUpdating = true;
    try {
        for (CoreModule* module : modules) {
            module->Update(elapseSeconds, realElapseSeconds);
        }
    } catch (...) {
        // Left set, the flag would make every later Shutdown throw.
        storage.IsUpdating = false;
        throw;
    }
    storage.IsUpdating = false;
}

void CoreEntry::Shutdown() {
    EntryStorage& storage = Storage();
    if (storage.IsUpdating) {
        throw CoreException("Core shutdown was requested during the core update.");
    }
    ErrorCollector errors;
    for (auto it = storage.Modules.rbegin(); it != storage.Modules.rend(); ++it) {
        errors.Run([&] { it->Instance->Shutdown(); });
    }
    while (!storage.Modules.empty()) {
        storage.Modules.pop_back();
    }
    // Emptied after the modules are destroyed, because a destructor may still release references,
    // as the event manager's does with its queued arguments.
    ReferencePool::ClearAll();
    errors.RethrowFirst();
}

} // namespace core
