#include "corelib/reference_pool.h"

#include <memory>
#include <mutex>
#include <typeinfo>
#include <unordered_map>

#include "corelib/core_exception.h"
#include "corelib/type_name.h"

namespace core {
namespace {

struct Collection {
    std::vector<std::unique_ptr<IReference>> Unused;
    int UsingCount = 0;
    int AcquireCount = 0;
    int ReleaseCount = 0;
    int AddCount = 0;
};

struct PoolStorage {
    std::mutex Mutex;
    std::unordered_map<std::type_index, Collection> Collections;
};

// Leaked on purpose: see the class comment.
PoolStorage& Storage() {
    static PoolStorage* storage = new PoolStorage();
    return *storage;
}

ReferencePoolInfo InfoOf(std::type_index type, const Collection& collection) {
    return ReferencePoolInfo{type,
                             static_cast<int>(collection.Unused.size()),
                             collection.UsingCount,
                             collection.AcquireCount,
                             collection.ReleaseCount,
                             collection.AddCount};
}

} // namespace

IReference* ReferencePool::AcquireOf(std::type_index type, IReference* (*make)()) {
    PoolStorage& storage = Storage();
    {
        std::lock_guard lock(storage.Mutex);
        Collection& collection = storage.Collections[type];
        if (!collection.Unused.empty()) {
            IReference* reference = collection.Unused.back().release();
            collection.Unused.pop_back();
            reference->m_PoolState = IReference::PoolState::InUse;
            ++collection.UsingCount;
            ++collection.AcquireCount;
            return reference;
        }
    }

    std::unique_ptr<IReference> made(make());
    std::lock_guard lock(storage.Mutex);
    Collection& collection = storage.Collections[type];
    made->m_PoolState = IReference::PoolState::InUse;
    ++collection.UsingCount;
    ++collection.AcquireCount;
    ++collection.AddCount;
    return made.release();
}

void ReferencePool::Release(IReference* reference) {
    if (reference == nullptr) {
        throw CoreException("Reference is invalid.");
    }
    const std::type_index type = typeid(*reference);
    PoolStorage& storage = Storage();
    {
        std::lock_guard lock(storage.Mutex);
        switch (reference->m_PoolState) {
        case IReference::PoolState::InUse:
            break;
        case IReference::PoolState::Released:
            throw CoreException("Reference '" + TypeName(type) + "' is already released to the reference pool.");
        case IReference::PoolState::Loose:
            throw CoreException("Reference '" + TypeName(type) + "' was not acquired from the reference pool.");
        }
        // Marked before Clear runs so that a second release racing with
        // this one is refused rather than queued twice.
        reference->m_PoolState = IReference::PoolState::Released;
    }

    try {
        reference->Clear();
    } catch (...) {
        std::lock_guard lock(storage.Mutex);
        reference->m_PoolState = IReference::PoolState::InUse;
        throw;
    }

    std::lock_guard lock(storage.Mutex);
    Collection& collection = storage.Collections[type];
    collection.Unused.emplace_back(reference);
    --collection.UsingCount;
    ++collection.ReleaseCount;
}

ReferencePoolInfo ReferencePool::GetInfo(std::type_index type) {
    PoolStorage& storage = Storage();
    std::lock_guard lock(storage.Mutex);
    const auto it = storage.Collections.find(type);
    return it == storage.Collections.end() ? ReferencePoolInfo{type} : InfoOf(type, it->second);
}

std::vector<ReferencePoolInfo> ReferencePool::GetAllInfos() {
    PoolStorage& storage = Storage();
    std::lock_guard lock(storage.Mutex);
    std::vector<ReferencePoolInfo> infos;
    infos.reserve(storage.Collections.size());
    for (const auto& [type, collection] : storage.Collections) {
        infos.push_back(InfoOf(type, collection));
    }
    return infos;
}

int ReferencePool::Count() {
    PoolStorage& storage = Storage();
    std::lock_guard lock(storage.Mutex);
    return static_cast<int>(storage.Collections.size());
}

void ReferencePool::ClearAll() {
    std::vector<std::unique_ptr<IReference>> doomed;
    {
        PoolStorage& storage = Storage();
        std::lock_guard lock(storage.Mutex);
        for (auto it = storage.Collections.begin(); it != storage.Collections.end();) {
            Collection& collection = it->second;
            for (auto& reference : collection.Unused) {
                doomed.push_back(std::move(reference));
            }
            collection.Unused.clear();
            it = collection.UsingCount == 0 ? storage.Collections.erase(it) : std::next(it);
        }
    }
    // Destructors run here, outside the lock.
}

} // namespace core
