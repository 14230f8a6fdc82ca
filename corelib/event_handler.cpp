/*
 * Makes handlers from std::function objects and calls a handler of whichever kind through its
 * stored m_Invoke.
 */
#include "corelib/event_handler.h"

#include <string>

#include "corelib/core_exception.h"
#include "corelib/type_name.h"

namespace core {

EventHandler EventHandler::FromFunction(Function function) {
    EventHandler handler;
    if (function) {
        // Copies of the handler share this one object, and its address is their identity. Two
        // handlers made separately from the same lambda therefore differ, so a subscriber keeps a
        // copy to unsubscribe with.
        handler.m_Function = std::make_shared<const Function>(std::move(function));
        handler.m_Identity = handler.m_Function.get();
        handler.m_Invoke = [](const EventHandler& self, void* sender, BaseEventArgs& e) {
            (*self.m_Function)(sender, e);
        };
    }
    return handler;
}

void EventHandler::operator()(void* sender, BaseEventArgs& e) const {
    if (m_Invoke == nullptr) {
        throw CoreException("Event handler is invalid.");
    }
    m_Invoke(*this, sender, e);
}

void EventHandler::ThrowArgsMismatch(std::type_index expected, const BaseEventArgs& e) {
    throw CoreException("Event '" + std::to_string(e.Id()) + "' carries '" + TypeName(typeid(e)) +
                        "' but its handler takes '" + TypeName(expected) + "'.");
}

} // namespace core
