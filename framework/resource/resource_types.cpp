/*
 * Makes the one Register call that pairs the ResourceComponent class with its string name.
 */
#include "framework/resource/resource_types.h"

#include "engine/behaviour_types.h"
#include "framework/resource/resource_component.h"

void RegisterResourceTypes() {
    engine::BehaviourTypes::Register<TamsuFramework::Runtime::Component::ResourceComponent>("ResourceComponent");
}
