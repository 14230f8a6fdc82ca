#pragma once

#include <atomic>
#include <mutex>

namespace TamsuFramework::Util {

// One lazily created, process-wide instance of T behind Instance(). The
// first test is lock-free; creation and the second test run under one lock
// per type, so concurrent first accesses create exactly one instance. A
// constructor that throws leaves the instance empty and the lock free, so
// the next access tries again. Never replaced or released, except by a
// test that needs a first access again.
template <class T> class TamsuSingleton {
public:
    static T& Instance() {
        T* instance = s_instance.load(std::memory_order_acquire);
        if (instance != nullptr) {
            return *instance;
        }
        std::lock_guard lock(s_lock);
        instance = s_instance.load(std::memory_order_relaxed);
        if (instance == nullptr) {
            instance = Create();
            s_instance.store(instance, std::memory_order_release);
        }
        return *instance;
    }

    // Deletes the instance so the next access creates one afresh. For tests
    // only: no reference to it may be held, no other thread may be using it.
    static void ResetForTests() { delete s_instance.exchange(nullptr, std::memory_order_acq_rel); }

protected:
    TamsuSingleton() = default;

private:
    // A derived class with a private constructor befriends TamsuSingleton<T>.
    static T* Create() { return new T(); }

    static inline std::atomic<T*> s_instance{nullptr};
    static inline std::mutex s_lock;
};

} // namespace TamsuFramework::Util
