/*
 * Ties the battle's behaviours and its procedure to type names given as strings. The strings are
 * independent of the C++ class names, so renaming a class must leave its string as the scene data
 * has it.
 */
#include "game/battle/battle_types.h"

#include "engine/animation/animator.h"
#include "engine/behaviour_types.h"
#include "framework/procedure_types.h"
#include "game/battle/enemy_entity.h"
#include "game/battle/player_entity.h"
#include "game/battle/procedure_battle.h"
#include "game/battle/sword_entity.h"
#include "game/screens/page_challenge.h"

void RegisterBattleTypes() {
    using engine::BehaviourTypes;
    BehaviourTypes::Register<engine::Animator>("Animator");
    BehaviourTypes::Register<PlayerEntity>("PlayerEntity");
    BehaviourTypes::Register<EnemyEntity>("EnemyEntity");
    BehaviourTypes::Register<SwordEntity>("SwordEntity");
    BehaviourTypes::Register<PageChallenge>("PageChallenge");
    TamsuFramework::Procedure::ProcedureTypes::Register<ProcedureBattle>("ProcedureBattle");
}
