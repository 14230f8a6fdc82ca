/*
 * Drives the enemy's single attack from a tween on its action bar: InitEnemy starts the tween, its
 * completion calls Attack, and death or StopFighting pauses it. Damage goes through BattleEntity,
 * which decides when the result is fired.
 */
#include "game/battle/enemy_entity.h"

#include "engine/field_reader.h"
#include "engine/tween/ui_tweens.h"
#include "framework/event_component.h"
#include "game/battle/battle_events.h"
#include "game/battle/player_entity.h"
#include "game_services/game_entry.h"

void EnemyEntity::ReadFields(engine::FieldReader& fields) {
    BattleEntity::ReadFields(fields);
    fields.Read("ActionSpeed", ActionSpeed);
    fields.Read("Sli_Action", Sli_Action);
    fields.Read("playerEntity", playerEntity);
}

void EnemyEntity::InitEnemy(int maxHp) {
    SetMaxHp(maxHp);
    engine::Slider* action = Sli_Action.Get();
    if (action == nullptr) {
        // No bar to fill: the enemy never throws.
        return;
    }
    // The callback goes through a weak reference because the tween belongs to the slider and not
    // to this enemy.
    engine::ObjectRef<EnemyEntity> self(this);
    m_atkTween =
        engine::TweenValue(*action, action->MaxValue(), ActionSeconds).SetEase(engine::Ease::Linear).OnComplete([self] {
            if (EnemyEntity* enemy = self.Get()) {
                enemy->Attack();
            }
        });
}

void EnemyEntity::GetDamage(int damage) {
    if (TakeDamage(damage)) {
        GameEntry::Event().FireNow(this, EndBattleArgs::Create(0));
        m_atkTween.Pause();
    }
}

void EnemyEntity::StopFighting() {
    BattleEntity::StopFighting();
    m_atkTween.Pause();
}

void EnemyEntity::Attack() {
    if (PlayerEntity* player = playerEntity.Get(); player != nullptr && !m_battleOver) {
        Throw(1, *player);
    }
    // The bar empties even when nothing was thrown. The tween is not started again, so it stays
    // empty.
    if (engine::Slider* action = Sli_Action.Get()) {
        action->SetValue(0);
    }
}

void EnemyEntity::OnDestroy() {
    // The bar's tween lives with the slider, which may outlast this enemy.
    m_atkTween.Kill();
}
