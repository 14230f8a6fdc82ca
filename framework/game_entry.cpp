/*
 * Keeps a process-wide list of framework components and finds them by exact type or by name. Both
 * lookups scan in registration order and return null when nothing matches.
 */
#include "framework/game_entry.h"

#include <algorithm>

#include "engine/object.h"
#include "framework/log.h"
#include "framework/tamsu_framework_component.h"
#include "framework/type_names.h"

namespace TamsuFramework::Runtime {

std::vector<GameEntry::Entry>& GameEntry::Entries() {
    // Built on first use, so the list exists however early a component registers.
    static std::vector<Entry> entries;
    return entries;
}

void GameEntry::RegisterComponent(Component::TamsuFrameworkComponent* component) {
    // Tested before typeid below, which would throw std::bad_typeid on a null pointer.
    if (component == nullptr || component->IsDestroyMarked() || component->LifeToken().expired()) {
        Log::Error("当前注册的TamsuFrameworkCoponent无效, 请检查是否挂载好节点。");
        return;
    }
    // The dereference gives the object's most derived type, not the base class of the parameter.
    const std::type_info& type = typeid(*component);
    auto& entries = Entries();
    if (std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.type == std::type_index(type); })) {
        Log::Error("当前注册的TamsuFrameworkCoponent:'" + FullTypeName(type) + "'已经存, 请勿重复注册!.");
        return;
    }
    entries.push_back({std::type_index(type), FullTypeName(type), ShortTypeName(type),
                       engine::ObjectRef<Component::TamsuFrameworkComponent>(component)});
}

Component::TamsuFrameworkComponent* GameEntry::GetComponent(const std::type_info& type) {
    for (const Entry& entry : Entries()) {
        if (entry.type == std::type_index(type)) {
            return entry.component.Get();
        }
    }
    return nullptr;
}

Component::TamsuFrameworkComponent* GameEntry::GetComponent(std::string_view typeName) {
    for (const Entry& entry : Entries()) {
        // Both names are tried on one entry before the next, so an earlier short-name match wins
        // over a later full-name match.
        if (entry.fullName == typeName || entry.shortName == typeName) {
            return entry.component.Get();
        }
    }
    return nullptr;
}

void GameEntry::ResetForTests() {
    Entries().clear();
}

} // namespace TamsuFramework::Runtime
