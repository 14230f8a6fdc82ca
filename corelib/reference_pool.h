#pragma once

#include <concepts>
#include <typeindex>
#include <vector>

#include "corelib/reference.h"

namespace core {

// Counters of one type's collection in the pool.
struct ReferencePoolInfo {
    std::type_index Type;
    int UnusedCount = 0; // released objects waiting for reuse
    int UsingCount = 0;  // acquired and not yet released
    int AcquireCount = 0;
    int ReleaseCount = 0;
    int AddCount = 0; // objects made because none was waiting
};

// Process-wide pool of reusable objects, one collection per exact type.
// Acquire<T> hands out a released T (the most recently released first) or
// makes a new one; the caller then owns it until it passes it to Release
// (directly, or through an operation that takes it, such as FireNow or
// Fsm::SetData). Release runs Clear and keeps the object. Releasing an
// object twice, or one the pool did not make, raises CoreException.
//
// The game uses the pool on the main thread, but event arguments may be
// acquired on the threads that queue events with Fire, so every operation
// takes the pool's lock. Clear, constructors and destructors run outside
// the lock: they may use the pool themselves.
//
// The pool's storage is never destroyed, so nothing runs at static
// destruction time and objects may be released until the process ends.
class ReferencePool {
public:
    ReferencePool() = delete;

    template <std::derived_from<IReference> T> static T* Acquire() {
        return static_cast<T*>(AcquireOf(typeid(T), []() -> IReference* { return new T(); }));
    }

    static void Release(IReference* reference);

    template <std::derived_from<IReference> T> static ReferencePoolInfo GetInfo() { return GetInfo(typeid(T)); }
    static ReferencePoolInfo GetInfo(std::type_index type);
    static std::vector<ReferencePoolInfo> GetAllInfos();
    // Number of types that have a collection.
    static int Count();

    // Deletes every released object. Collections with objects still in use
    // keep their counters, so that those objects can be released later;
    // the others are forgotten.
    static void ClearAll();

private:
    static IReference* AcquireOf(std::type_index type, IReference* (*make)());
};

} // namespace core
