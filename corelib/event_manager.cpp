/*
 * Dispatches event arguments to the handlers of their id, at once or from a locked queue; both
 * routes meet in DispatchAndRelease. A dispatch walks a snapshot of raw slot pointers taken at its
 * start. Removing a subscription clears the slot's Subscribed flag and, while a dispatch runs,
 * parks the slot in m_Retired, so those pointers stay valid until the outermost dispatch ends. The
 * queue's mutex is not held while handlers run, so a handler may call Fire.
 */
#include "corelib/event_manager.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "corelib/core_exception.h"
#include "corelib/reference_pool.h"

namespace core {
namespace {

void RequireValid(const EventHandler& handler) {
    if (!handler.IsValid()) {
        throw CoreException("Event handler is invalid.");
    }
}

void RequireValid(const BaseEventArgs* e) {
    if (e == nullptr) {
        throw CoreException("Event is invalid.");
    }
}

} // namespace

// Depth bookkeeping of one dispatch; it also ends the dispatch when a
// handler throws.
class EventManager::DispatchScope {
public:
    explicit DispatchScope(EventManager& manager) : m_Manager(manager) {
        // Each nesting depth has its own snapshot vector, kept for reuse: an outer dispatch takes
        // index 0, and a FireNow from one of its handlers takes index 1. The depth is raised last,
        // so a failed allocation here leaves it unchanged.
        if (static_cast<int>(m_Manager.m_Snapshots.size()) <= m_Manager.m_DispatchDepth) {
            m_Manager.m_Snapshots.emplace_back();
        }
        m_Snapshot = &m_Manager.m_Snapshots[static_cast<std::size_t>(m_Manager.m_DispatchDepth)];
        ++m_Manager.m_DispatchDepth;
    }
    ~DispatchScope() {
        m_Snapshot->clear();
        // The end of a nested dispatch frees nothing, because an outer snapshot may still point at
        // a retired slot.
        if (--m_Manager.m_DispatchDepth == 0) {
            m_Manager.m_Retired.clear();
        }
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

    std::vector<Slot*>& Snapshot() noexcept { return *m_Snapshot; }

private:
    EventManager& m_Manager;
    // A deque keeps this in place while nested dispatches add their own.
    std::vector<Slot*>* m_Snapshot;
};

EventManager::EventManager() : m_MainThread(std::this_thread::get_id()) {}

EventManager::~EventManager() {
    ReleaseQueued();
}

int EventManager::EventCount() const {
    std::lock_guard lock(m_QueueMutex);
    return static_cast<int>(m_Queue.size());
}

int EventManager::Count(int id) const {
    const auto it = m_Handlers.find(id);
    return it == m_Handlers.end() ? 0 : static_cast<int>(it->second.size());
}

bool EventManager::Check(int id, const EventHandler& handler) const {
    RequireValid(handler);
    const auto it = m_Handlers.find(id);
    if (it == m_Handlers.end()) {
        return false;
    }
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const std::unique_ptr<Slot>& slot) { return slot->Handler == handler; });
}

void EventManager::Subscribe(int id, EventHandler handler) {
    RequireValid(handler);
    // The same handler may be subscribed under several ids; it is refused just when this id
    // already has it.
    if (Check(id, handler)) {
        throw CoreException("Event '" + std::to_string(id) + "' not allow duplicate handler.");
    }
    auto slot = std::make_unique<Slot>();
    slot->Handler = std::move(handler);
    m_Handlers[id].push_back(std::move(slot));
    ++m_HandlerCount;
}

void EventManager::Unsubscribe(int id, const EventHandler& handler) {
    RequireValid(handler);
    const auto it = m_Handlers.find(id);
    if (it != m_Handlers.end()) {
        auto& slots = it->second;
        const auto found = std::find_if(slots.begin(), slots.end(),
                                        [&](const std::unique_ptr<Slot>& slot) { return slot->Handler == handler; });
        if (found != slots.end()) {
            // Moved out before the erase, which would otherwise destroy the slot even if its
            // handler is the one running now.
            std::unique_ptr<Slot> slot = std::move(*found);
            slots.erase(found);
            if (slots.empty()) {
                m_Handlers.erase(it);
            }
            --m_HandlerCount;
            Retire(std::move(slot));
            return;
        }
    }
    throw CoreException("Event '" + std::to_string(id) + "' not exists specified handler.");
}

void EventManager::SetDefaultHandler(EventHandler handler) {
    m_DefaultHandler = std::move(handler);
}

void EventManager::Fire(void* sender, BaseEventArgs* e) {
    RequireValid(e);
    std::lock_guard lock(m_QueueMutex);
    m_Queue.push_back(QueuedEvent{sender, e});
}

void EventManager::FireNow(void* sender, BaseEventArgs* e) {
    RequireValid(e);
    assert(std::this_thread::get_id() == m_MainThread &&
           "FireNow runs handlers on the calling thread and belongs to the main thread; other threads use Fire");
    DispatchAndRelease(sender, e);
}

void EventManager::Update(float, float) {
    // Fixed before the first dispatch: with 3 events queued and each handler firing one more, this
    // update dispatches 3 and leaves 3.
    std::size_t pending = 0;
    {
        std::lock_guard lock(m_QueueMutex);
        pending = m_Queue.size();
    }
    // One event at a time, so that a throwing handler leaves the rest queued.
    for (; pending > 0; --pending) {
        QueuedEvent next{};
        {
            std::lock_guard lock(m_QueueMutex);
            if (m_Queue.empty()) {
                return; // a handler shut the manager down
            }
            next = m_Queue.front();
            m_Queue.pop_front();
        }
        DispatchAndRelease(next.Sender, next.Args);
    }
}

void EventManager::Shutdown() {
    ReleaseQueued();
    // Retiring the slots, rather than just clearing the map, lets a handler call Shutdown: the
    // running dispatch then finds its remaining slots unsubscribed and skips them.
    for (auto& [id, slots] : m_Handlers) {
        for (auto& slot : slots) {
            Retire(std::move(slot));
        }
    }
    m_Handlers.clear();
    m_HandlerCount = 0;
    m_DefaultHandler = EventHandler();
}

void EventManager::DispatchAndRelease(void* sender, BaseEventArgs* e) {
    try {
        Dispatch(sender, *e);
    } catch (...) {
        ReferencePool::Release(e);
        throw;
    }
    // Kept outside the try block, so an exception from this release does not lead to a second one.
    ReferencePool::Release(e);
}

void EventManager::Dispatch(void* sender, BaseEventArgs& e) {
    DispatchScope scope(*this);
    std::vector<Slot*>& snapshot = scope.Snapshot();
    if (const auto it = m_Handlers.find(e.Id()); it != m_Handlers.end()) {
        for (const auto& slot : it->second) {
            snapshot.push_back(slot.get());
        }
    }

    // Decided by the handlers present at the start. If the first of two handlers unsubscribes
    // both, the second is skipped and the default handler does not run either.
    if (snapshot.empty()) {
        if (m_DefaultHandler.IsValid()) {
            // A copy: the handler may replace the default handler while it runs.
            const EventHandler handler = m_DefaultHandler;
            handler(sender, e);
        }
        return;
    }
    for (Slot* slot : snapshot) {
        // Read just before each call, since an earlier handler in this loop may have removed this
        // slot.
        if (slot->Subscribed) {
            slot->Handler(sender, e);
        }
    }
}

// Outside a dispatch no snapshot holds the slot, so it is destroyed when this function's parameter
// goes away.
void EventManager::Retire(std::unique_ptr<Slot> slot) {
    slot->Subscribed = false;
    if (m_DispatchDepth > 0) {
        m_Retired.push_back(std::move(slot));
    }
}

void EventManager::ReleaseQueued() noexcept {
    std::deque<QueuedEvent> queued;
    {
        std::lock_guard lock(m_QueueMutex);
        // Taking the whole queue in one swap lets the releases below run without the lock.
        queued.swap(m_Queue);
    }
    for (const QueuedEvent& event : queued) {
        try {
            ReferencePool::Release(event.Args);
        } catch (...) {
            // Only an argument released twice gets here; the pool already
            // holds it, so there is nothing left to do for it.
        }
    }
}

} // namespace core
