#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "corelib/base_event_args.h"
#include "corelib/core_module.h"
#include "corelib/event_handler.h"

namespace core {

// Events by int id: handlers subscribed per id, an immediate dispatch
// (FireNow) and a queue (Fire) dispatched at the module's update.
//
// Dispatch of an argument e:
//  - the handlers subscribed to e.Id() when the dispatch starts run in
//    subscription order; one unsubscribed meanwhile (by itself or by
//    another handler) is skipped, and one subscribed meanwhile first runs
//    in the next dispatch; a handler may FireNow again, the same id too;
//  - with no handler for the id the default handler runs, if one is set;
//  - e goes back to the reference pool exactly once, afterwards, also when
//    a handler throws: the exception then reaches the caller of FireNow
//    (or Update) and the handlers after the thrower do not run.
//
// Everything except Fire and EventCount belongs to the main thread; debug
// builds assert that FireNow runs there. The main thread is the one that
// made the manager unless SetMainThread says otherwise. Fire takes the
// queue's lock and may be called from any thread.
//
// Errors raise CoreException with the texts "Event handler is invalid.",
// "Event '{id}' not allow duplicate handler.",
// "Event '{id}' not exists specified handler." and "Event is invalid.".
class EventManager final : public CoreModule {
public:
    static constexpr int kUpdateOrder = 0;

    EventManager();
    ~EventManager() override;

    int UpdateOrder() const noexcept override { return kUpdateOrder; }

    // Subscribed handlers over all ids.
    int EventHandlerCount() const noexcept { return m_HandlerCount; }
    // Events queued by Fire and not yet dispatched.
    int EventCount() const;
    int Count(int id) const;
    bool Check(int id, const EventHandler& handler) const;

    void Subscribe(int id, EventHandler handler);
    void Unsubscribe(int id, const EventHandler& handler);
    // Runs for an event whose id has no handler; an absent handler unsets it.
    void SetDefaultHandler(EventHandler handler);

    // Both take e, which comes from the reference pool, and return it there
    // after its dispatch.
    void Fire(void* sender, BaseEventArgs* e);
    void FireNow(void* sender, BaseEventArgs* e);

    void SetMainThread(std::thread::id mainThread) noexcept { m_MainThread = mainThread; }

    // Dispatches, in order, the events queued before the update began; the
    // ones queued by their handlers wait for the next update. When a
    // handler throws, the events after its own stay queued.
    void Update(float elapseSeconds, float realElapseSeconds) override;
    // Returns the queued arguments to the pool undispatched and drops every
    // subscription and the default handler.
    void Shutdown() override;

private:
    struct Slot {
        EventHandler Handler;
        bool Subscribed = true;
    };
    struct QueuedEvent {
        void* Sender;
        BaseEventArgs* Args;
    };
    class DispatchScope;

    void DispatchAndRelease(void* sender, BaseEventArgs* e);
    void Dispatch(void* sender, BaseEventArgs& e);
    void Retire(std::unique_ptr<Slot> slot);
    void ReleaseQueued() noexcept;

    std::unordered_map<int, std::vector<std::unique_ptr<Slot>>> m_Handlers;
    int m_HandlerCount = 0;
    EventHandler m_DefaultHandler;

    // A dispatch walks a copy of the id's slots, so the subscriptions can
    // change under it; slots removed while any dispatch runs are kept here
    // until the outermost one ends.
    int m_DispatchDepth = 0;
    std::deque<std::vector<Slot*>> m_Snapshots;
    std::vector<std::unique_ptr<Slot>> m_Retired;

    mutable std::mutex m_QueueMutex;
    std::deque<QueuedEvent> m_Queue;

    std::thread::id m_MainThread;
};

} // namespace core
