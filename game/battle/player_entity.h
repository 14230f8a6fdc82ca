#pragma once

#include "engine/object.h"
#include "game/battle/battle_entity.h"

class EnemyEntity;

// The player's fighter on the left of the battle: one sword a tap, no
// action bar. Dying fires EndBattleArgs with 1.
//
// Fields: those of BattleEntity and "enemyEntity" (path to the opponent).
class PlayerEntity final : public BattleEntity {
public:
    engine::ObjectRef<EnemyEntity> enemyEntity;

    void InitPlayer(int maxHp);
    void GetDamage(int damage);
    // Throws one sword at the enemy's damage point.
    void AttakEnemey();

    void ReadFields(engine::FieldReader& fields) override;
};
