#pragma once

#include <type_traits>
#include <utility>

#include "corelib/event_handler.h"

namespace TamsuFramework::Runtime {

// One handler subscribed to one event for as long as this holder says:
// Reset (or the holder's destruction) unsubscribes it. Holding the
// subscription in the subscriber's own member means the event component
// never keeps a pointer to an object that is gone, and a second Subscribe
// through the same holder replaces the first instead of being refused as a
// double subscription.
//
// It looks the event component up at each step, so a subscription that
// outlives the component (the framework shut down first) ends quietly.
// Main thread only.
class EventSubscription {
public:
    EventSubscription() = default;
    ~EventSubscription() { Reset(); }
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    EventSubscription(EventSubscription&& other) noexcept { *this = std::move(other); }
    EventSubscription& operator=(EventSubscription&& other) noexcept;

    // Subscribes `object`'s Handler to the event of its argument type, e.g.
    //     m_enterBattle.Subscribe<&ProcedureGame::EnterBattle>(this);
    // where EnterBattle takes (void* sender, EnterBattleArgs& e). Logs and
    // stays empty when there is no event component.
    template <auto Handler> void Subscribe(typename core::detail::HandlerSignature<decltype(Handler)>::Object* object) {
        using Args = std::remove_const_t<typename core::detail::HandlerSignature<decltype(Handler)>::Args>;
        Subscribe(Args::EventId(), core::EventHandler::Bind<Handler>(object));
    }
    void Subscribe(int eventId, core::EventHandler handler);

    // Unsubscribes when still subscribed; a handler that has unsubscribed
    // itself is left alone.
    void Reset();
    // Whether the event component still holds the handler.
    bool IsSubscribed() const;
    // Whether this holder was given that handler for that event.
    bool Holds(int eventId, const core::EventHandler& handler) const {
        return m_handler && m_eventId == eventId && m_handler == handler;
    }

private:
    int m_eventId = 0;
    core::EventHandler m_handler;
};

} // namespace TamsuFramework::Runtime
