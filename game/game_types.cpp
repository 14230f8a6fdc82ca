/*
 * Registers types under the names that scene and template data use for them, and wires up the
 * start-up callbacks. Engine and framework types come first, then the game's own behaviours and
 * procedures, then the groups that have a registration function of their own. Each string is a
 * lookup key, so renaming one breaks data that still uses the old name, even if the class keeps
 * its own.
 */
#include "game/game_types.h"

#include "engine/behaviour_types.h"
#include "engine/input/collider.h"
#include "engine/ui/ui_types.h"
#include "framework/framework_types.h"
#include "framework/procedure_types.h"
#include "framework/procedure_component.h"
#include "game/battle/battle_types.h"
#include "game/flow/fatal_error.h"
#include "game/flow/game_entry_operations.h"
#include "game/flow/procedure_game.h"
#include "game/flow/procedure_launch.h"
#include "game/flow/procedure_login.h"
#include "game/screens/home_screen_types.h"
#include "game/screens/message_pages.h"
#include "game/state/player.h"
#include "game/state/pointer_click.h"
#include "game/tribulation/procedure_dujie.h"
#include "game_services/data_component.h"
#include "game_services/game_entry.h"

void RegisterGameTypes() {
    using engine::BehaviourTypes;
    using TamsuFramework::Procedure::ProcedureTypes;
    engine::RegisterUiTypes();
    RegisterFrameworkTypes();
    BehaviourTypes::Register<engine::Collider2D>("Collider2D");
    BehaviourTypes::Register<TamsuFramework::Runtime::Component::DataComponent>("DataComponent");
    BehaviourTypes::Register<GameEntry>("GameEntry");
    BehaviourTypes::Register<Player>("Player");
    BehaviourTypes::Register<PointerClick>("PointerClick");
    ProcedureTypes::Register<ProcedureLaunch>("ProcedureLaunch");
    ProcedureTypes::Register<ProcedureLogin>("ProcedureLogin");
    ProcedureTypes::Register<ProcedureGame>("ProcedureGame");
    ProcedureTypes::Register<ProcedureDujie>("ProcedureDujie");
    RegisterMessagePages();
    RegisterHomeScreen();
    InstallGameEntryOperations();
    // Routes a failed procedure start to the fatal box. Passing the callback from here lets the
    // framework component report it without depending on the game's flow code.
    TamsuFramework::Runtime::ProcedureComponent::SetStartFailureHandler(
        [](const std::string& text) { ReportFatal("启动失败", text); });
    RegisterBattleTypes();
}
