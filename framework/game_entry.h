#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/object.h"

namespace TamsuFramework::Runtime {

namespace Component {
class TamsuFrameworkComponent;
}

// The framework component registry: one component per exact type, found by
// that type. Entries are added when components wake and never removed.
// Main thread only.
class GameEntry {
public:
    static constexpr int FrameworkSceneId = 0;

    static void RegisterComponent(Component::TamsuFrameworkComponent* component);

    // Exact type only: asking for a base class finds nothing.
    template <class T> static T* GetComponent() { return static_cast<T*>(GetComponent(typeid(T))); }
    static Component::TamsuFrameworkComponent* GetComponent(const std::type_info& type);
    // By full dotted name, or failing that for the same entry its short
    // name, in registration order.
    static Component::TamsuFrameworkComponent* GetComponent(std::string_view typeName);

    // Tests start each case from an empty registry.
    static void ResetForTests();

private:
    // A destroyed component reads as null, the engine's object equality.
    struct Entry {
        std::type_index type;
        std::string fullName;
        std::string shortName;
        engine::ObjectRef<Component::TamsuFrameworkComponent> component;
    };
    static std::vector<Entry>& Entries();
};

} // namespace TamsuFramework::Runtime
