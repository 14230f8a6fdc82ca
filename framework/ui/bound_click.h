#pragma once

#include <type_traits>

#include "engine/object.h"
#include "engine/scene_behaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/click_event.h"

namespace TamsuFramework::UI {

// Adds to `button` a listener that calls `handler` (with `args`) on `owner`
// while the owner lives. The button may keep its listeners longer than the
// owner (a row's button outlives a destroyed row's behaviour, a shared
// button outlives a page), so the listener holds the owner weakly and a
// click after it is gone does nothing. Pages reach it through
// UIBase::AddClickListener; a row or another behaviour calls it directly:
//     AddBoundClickListener(*button, *this, &BuildUpgradeItem::OnUpgradeButtonClick);
template <class Owner, class... Params>
engine::ClickEvent::ListenerId AddBoundClickListener(engine::Button& button, Owner& owner,
                                                     void (Owner::*handler)(Params...),
                                                     std::type_identity_t<Params>... args) {
    static_assert(std::is_base_of_v<engine::SceneBehaviour, Owner>, "the handler belongs to a behaviour");
    engine::ObjectRef<Owner> self(&owner);
    return button.OnClick().AddListener([self, handler, args...] {
        if (Owner* target = self.Get()) {
            (target->*handler)(args...);
        }
    });
}

} // namespace TamsuFramework::UI
