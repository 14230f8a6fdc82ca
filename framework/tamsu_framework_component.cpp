/*
 * Passes the waking component to GameEntry, where later GetComponent calls look it up.
 */
#include "framework/tamsu_framework_component.h"

#include "framework/game_entry.h"

namespace TamsuFramework::Runtime::Component {

void TamsuFrameworkComponent::OnWake() {
    GameEntry::RegisterComponent(this);
}

} // namespace TamsuFramework::Runtime::Component
