#include "game/screens/message_pages.h"

#include "engine/behaviour_types.h"
#include "engine/runtime.h"
#include "game/screens/page_message.h"
#include "game/screens/page_pop_message.h"

void RegisterMessagePages() {
    engine::BehaviourTypes::Register<PageMessage>("PageMessage");
    engine::BehaviourTypes::Register<PagePopMessage>("PagePopMessage");
}

void QuitApplication() {
    engine::Runtime::Current().GetApplication().Quit();
}
