#pragma once

#include "corelib/event_handler.h"
#include "framework/event_arg_base.h"
#include "framework/tamsu_framework_component.h"

namespace core {
class EventManager;
}

namespace TamsuFramework::Runtime {

// The framework's face of the core event manager: every member forwards.
// FireNow belongs to the main thread; callbacks from other threads come
// back through the engine's dispatcher first.
class EventComponent final : public Component::TamsuFrameworkComponent {
public:
    using Handler = core::EventHandler;

    int EventHandlerCount() const;
    int EventCount() const;
    int Count(int id) const;
    bool Check(int id, const Handler& handler) const;
    void Subscribe(int id, Handler handler);
    void Unsubscribe(int id, const Handler& handler);
    void SetDefaultHandler(Handler handler);
    void Fire(void* sender, EventArgBase* e);
    void FireNow(void* sender, EventArgBase* e);

protected:
    void OnWake() override;

private:
    core::EventManager& Manager() const;

    mutable core::EventManager* m_EventManager = nullptr;
};

} // namespace TamsuFramework::Runtime
