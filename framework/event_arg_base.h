#pragma once

#include <atomic>

#include "corelib/base_event_args.h"
#include "corelib/reference_pool.h"

namespace TamsuFramework::Event {

namespace detail {
// Ids are handed out once per type from a counter, so two types can never
// share one (a hash of the type could collide).
inline int NextEventId() {
    static std::atomic<int> next{1};
    return next.fetch_add(1);
}
} // namespace detail

// Base of every event argument: Id() is the event id of its type, Clear()
// resets it before it goes back to the reference pool.
class EventArgBase : public core::BaseEventArgs {
public:
    void Clear() override {}
};

// The pattern every event-argument type follows: a static EventId computed
// once per type, Id() returning it, objects made only by the pool.
template <class T> class EventArgOf : public EventArgBase {
public:
    static int EventId() {
        static const int id = detail::NextEventId();
        return id;
    }
    int Id() const override { return EventId(); }

protected:
    // A pooled object of T (a released one when there is one).
    static T* Acquire() { return core::ReferencePool::Acquire<T>(); }
};

} // namespace TamsuFramework::Event

using TamsuFramework::Event::EventArgBase;
