/*
 * Holds the one shared behaviour table, built on first use.
 */
#include "engine/behaviour_types.h"

namespace engine {

TypeTable<SceneBehaviour>& BehaviourTypes::Table() {
    static TypeTable<SceneBehaviour> table;
    return table;
}

} // namespace engine
