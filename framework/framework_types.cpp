/*
 * Pairs text names with the behaviour classes they stand for, partly here and partly through the
 * audio and resource groups' own registration functions.
 */
#include "framework/framework_types.h"

#include "engine/audio/audio_behaviours.h"
#include "engine/behaviour_types.h"
#include "framework/audio/audio_types.h"
#include "framework/base_component.h"
#include "framework/event_component.h"
#include "framework/fsm_component.h"
#include "framework/object_pool_component.h"
#include "framework/procedure_component.h"
#include "framework/ui/ui_component.h"
#include "framework/utility/fps_helper.h"
#include "framework/resource/resource_types.h"

void RegisterFrameworkTypes() {
    using engine::BehaviourTypes;
    using namespace TamsuFramework::Runtime;
    // The name is a literal kept apart from the class: renaming the class does not change it, and
    // data that uses the name must match this text. It carries no namespace, even for classes in a
    // nested one.
    BehaviourTypes::Register<BaseComponent>("BaseComponent");
    BehaviourTypes::Register<EventComponent>("EventComponent");
    BehaviourTypes::Register<FsmComponent>("FsmComponent");
    BehaviourTypes::Register<ProcedureComponent>("ProcedureComponent");
    BehaviourTypes::Register<Component::ObjectPoolComponent>("ObjectPoolComponent");
    engine::RegisterAudioBehaviours();
    RegisterAudioTypes();
    RegisterResourceTypes();
    BehaviourTypes::Register<Component::UIComponent>("UIComponent");
    BehaviourTypes::Register<TamsuFramework::Util::FPSHelper>("FPSHelper");
}
