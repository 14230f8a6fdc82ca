#pragma once

#include <string>

#include "engine/scene_behaviour.h"
#include "engine/type_table.h"

namespace engine {

// The behaviour types a scene file may name. Each layer registers its own
// behaviours once at start-up (static libraries drop self-registering
// globals, so registration is an explicit call).
class BehaviourTypes {
public:
    template <class T> static void Register(std::string name) { Table().Register<T>(std::move(name)); }
    static TypeTable<SceneBehaviour>& Table();
    static const std::string* NameOf(const std::type_info& type) { return Table().NameOf(type); }
};

} // namespace engine
