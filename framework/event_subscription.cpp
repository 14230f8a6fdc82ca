/*
 * Ties one handler's subscription to a holder object, which remembers the event id and handler so
 * that it can undo exactly what it did. A non-empty handler marks the holder as in use.
 */
#include "framework/event_subscription.h"

#include <string>

#include "framework/event_component.h"
#include "framework/game_entry.h"
#include "framework/log.h"

namespace TamsuFramework::Runtime {

namespace {

// Null once the component is gone.
EventComponent* Events() {
    return GameEntry::GetComponent<EventComponent>();
}

} // namespace

EventSubscription& EventSubscription::operator=(EventSubscription&& other) noexcept {
    if (this != &other) {
        // Drops this holder's own subscription first; overwriting the fields would leave that
        // handler subscribed with nobody to remove it.
        Reset();
        m_eventId = std::exchange(other.m_eventId, 0);
        // Leaves `other` empty, so its destructor does not unsubscribe the handler that moved
        // here.
        m_handler = std::exchange(other.m_handler, core::EventHandler());
    }
    return *this;
}

void EventSubscription::Subscribe(int eventId, core::EventHandler handler) {
    Reset();
    EventComponent* events = Events();
    if (events == nullptr) {
        Log::Error("no event component to subscribe to event " + std::to_string(eventId));
        return;
    }
    events->Subscribe(eventId, handler);
    // Recorded only after the component's Subscribe returns, so an exception there leaves the
    // holder empty.
    m_eventId = eventId;
    m_handler = std::move(handler);
}

void EventSubscription::Reset() {
    if (!m_handler) {
        return;
    }
    if (EventComponent* events = Events(); events != nullptr && events->Check(m_eventId, m_handler)) {
        events->Unsubscribe(m_eventId, m_handler);
    }
    m_eventId = 0;
    m_handler = core::EventHandler();
}

bool EventSubscription::IsSubscribed() const {
    EventComponent* events = m_handler ? Events() : nullptr;
    return events != nullptr && events->Check(m_eventId, m_handler);
}

} // namespace TamsuFramework::Runtime
