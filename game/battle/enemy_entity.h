#pragma once

#include "engine/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/slider.h"
#include "game/battle/battle_entity.h"

class PlayerEntity;

// The enemy on the right: its action bar fills once, in ActionSeconds, and
// when it is full the enemy throws its one sword of the battle. Dying fires
// EndBattleArgs with 0 and stops the bar, so an enemy killed before its bar
// is full never throws.
//
// Fields: those of BattleEntity, "ActionSpeed" (read by nothing),
// "Sli_Action" (path to a slider), "playerEntity" (path to the opponent).
class EnemyEntity final : public BattleEntity {
public:
    static constexpr float ActionSeconds = 5;

    int ActionSpeed = 0;
    engine::ObjectRef<engine::Slider> Sli_Action;
    engine::ObjectRef<PlayerEntity> playerEntity;
    engine::Tween m_atkTween;

    void InitEnemy(int maxHp);
    void GetDamage(int damage);
    void StopFighting() override;

    void ReadFields(engine::FieldReader& fields) override;

protected:
    void OnDestroy() override;

private:
    void Attack();
};
