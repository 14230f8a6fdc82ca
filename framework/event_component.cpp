/*
 * Passes event calls on to the core event manager, which is looked up again for each call. A
 * missing manager is treated in two ways: at wake it is only logged, while a forwarded call throws
 * std::logic_error. Callers therefore need the core's event manager to exist whenever they use
 * this component.
 */
#include "framework/event_component.h"

#include <stdexcept>

#include "corelib/core_entry.h"
#include "corelib/event_manager.h"
#include "framework/log.h"

namespace TamsuFramework::Runtime {

void EventComponent::OnWake() {
    TamsuFrameworkComponent::OnWake();
    // An early check only: the first forwarded call overwrites this pointer with a new lookup.
    m_EventManager = core::CoreEntry::GetModule<core::EventManager>();
    if (m_EventManager == nullptr) {
        Log::Error("Event manager is invalid.");
    }
}

core::EventManager& EventComponent::Manager() const {
    // Asked for each time: the core package is shut down (and its managers
    // freed) when the base component goes, while other components may still
    // unsubscribe on their way out.
    m_EventManager = core::CoreEntry::GetModule<core::EventManager>();
    if (m_EventManager == nullptr) {
        throw std::logic_error("Event manager is invalid.");
    }
    // The reference is meant for the one call being forwarded; keeping it would bypass the new
    // lookup that guards against a freed manager.
    return *m_EventManager;
}

int EventComponent::EventHandlerCount() const {
    return Manager().EventHandlerCount();
}
int EventComponent::EventCount() const {
    return Manager().EventCount();
}
int EventComponent::Count(int id) const {
    return Manager().Count(id);
}
bool EventComponent::Check(int id, const Handler& handler) const {
    return Manager().Check(id, handler);
}
void EventComponent::Subscribe(int id, Handler handler) {
    Manager().Subscribe(id, std::move(handler));
}
void EventComponent::Unsubscribe(int id, const Handler& handler) {
    Manager().Unsubscribe(id, handler);
}
void EventComponent::SetDefaultHandler(Handler handler) {
    Manager().SetDefaultHandler(std::move(handler));
}
void EventComponent::Fire(void* sender, EventArgBase* e) {
    Manager().Fire(sender, e);
}
void EventComponent::FireNow(void* sender, EventArgBase* e) {
    Manager().FireNow(sender, e);
}

} // namespace TamsuFramework::Runtime
