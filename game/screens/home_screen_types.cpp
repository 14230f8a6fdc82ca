#include "game/screens/home_screen_types.h"

#include "engine/behaviour_types.h"
#include "game/screens/build_upgrade_item.h"
#include "game/screens/burst_effect.h"
#include "game/screens/glow_pulse.h"
#include "game/screens/page_build.h"
#include "game/screens/page_dujie.h"
#include "game/screens/page_dujie_window.h"
#include "game/screens/page_main.h"
#include "game/screens/page_rigui.h"
#include "game/screens/realm_item.h"
#include "game/screens/scroll_hint.h"

void RegisterHomeScreen() {
    using engine::BehaviourTypes;
    BehaviourTypes::Register<PageMain>("PageMain");
    BehaviourTypes::Register<RealmItem>("RealmItem");
    BehaviourTypes::Register<BurstEffect>("BurstEffect");
    BehaviourTypes::Register<GlowPulse>("GlowPulse");
    BehaviourTypes::Register<ScrollHint>("ScrollHint");
    BehaviourTypes::Register<PageBuild>("PageBuild");
    BehaviourTypes::Register<BuildUpgradeItem>("BuildUpgradeItem");
    BehaviourTypes::Register<PageRigui>("PageRigui");
    BehaviourTypes::Register<PageDujieWindow>("PageDujieWindow");
    BehaviourTypes::Register<PageDujie>("PageDujie");
}
