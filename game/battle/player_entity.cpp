/*
 * Passes the player's hit points and throws on to BattleEntity and reports the player's death as a
 * lost battle.
 */
#include "game/battle/player_entity.h"

#include "engine/field_reader.h"
#include "framework/event_component.h"
#include "game/battle/battle_events.h"
#include "game/battle/enemy_entity.h"
#include "game_services/game_entry.h"

void PlayerEntity::ReadFields(engine::FieldReader& fields) {
    BattleEntity::ReadFields(fields);
    fields.Read("enemyEntity", enemyEntity);
}

void PlayerEntity::InitPlayer(int maxHp) {
    SetMaxHp(maxHp);
}

void PlayerEntity::GetDamage(int damage) {
    // True only for the lethal hit, so one fighter fires the event at most once.
    if (TakeDamage(damage)) {
        GameEntry::Event().FireNow(this, EndBattleArgs::Create(1));
    }
}

void PlayerEntity::AttakEnemey() {
    if (EnemyEntity* enemy = enemyEntity.Get()) {
        Throw(0, *enemy);
    }
}
