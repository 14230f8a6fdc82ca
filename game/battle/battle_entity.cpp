/*
 * Keeps a fighter's hit points in step with its bar, and turns a throw into a sword object aimed
 * at the opponent. The derived fighters set the hit points, pass on hits and fire the result when
 * TakeDamage returns true. m_battleOver closes a fighter to further damage, whether it died or
 * StopFighting was called.
 */
#include "game/battle/battle_entity.h"

#include <exception>

#include "engine/assets/template_asset.h"
#include "engine/field_reader.h"
#include "engine/tween/render_tweens.h"
#include "framework/log.h"
#include "framework/ui/row_list.h"
#include "game/battle/sword_entity.h"

void BattleEntity::ReadFields(engine::FieldReader& fields) {
    fields.Read("Sli_Hp", Sli_Hp);
    fields.Read("m_swordTemplate", m_swordTemplate);
    fields.Read("m_attackPos", m_attackPos);
    fields.Read("m_damagePos", m_damagePos);
    fields.Read("m_Renderer", m_Renderer);
}

void BattleEntity::Wake() {
    // Without an Animator on the object the reference stays null, and Throw skips the pose.
    anim.Reset(GetObject().GetBehaviour<engine::Animator>());
}

engine::Vec2 BattleEntity::DamagePoint() const {
    const engine::SceneObject* point = m_damagePos.Get();
    return point != nullptr ? point->WorldPosition() : GetObject().WorldPosition();
}

void BattleEntity::SetMaxHp(int maxHp) {
    if (engine::Slider* slider = Sli_Hp.Get()) {
        slider->SetMaxValue(static_cast<float>(maxHp));
        slider->SetValue(static_cast<float>(maxHp));
    }
    Hp = maxHp;
}

bool BattleEntity::TakeDamage(int damage) {
    if (m_battleOver) {
        return false;
    }
    Hp -= damage;
    if (engine::Slider* slider = Sli_Hp.Get()) {
        slider->SetValue(static_cast<float>(Hp));
    }
    if (Hp > 0) {
        return false;
    }
    // Set at the first lethal hit, so true is returned at most once: with Hp 2 and hits of 1, the
    // second returns true and a third returns false.
    m_battleOver = true;
    GetObject().Destroy(DeathDelaySeconds);
    return true;
}

void BattleEntity::Flash() {
    engine::SpriteRenderer* renderer = m_Renderer.Get();
    if (renderer == nullptr) {
        return;
    }
    // Held weakly, since the renderer may be gone when the red tween completes. Both halves take
    // 0.2 s, inside the 0.25 s a dead fighter stays.
    engine::ObjectRef<engine::SpriteRenderer> target(renderer);
    engine::TweenColor(*renderer, {1, 0, 0, 1}, FlashSeconds).OnComplete([target] {
        if (engine::SpriteRenderer* back = target.Get()) {
            engine::TweenColor(*back, {1, 1, 1, 1}, FlashSeconds);
        }
    });
}

SwordEntity* BattleEntity::Throw(int type, const BattleEntity& target) {
    engine::SceneObject* from = m_attackPos.Get();
    if (from == nullptr) {
        Log::Error(GetObject().Name() + ": no attack point to throw from");
        return nullptr;
    }
    // Loaded at the first throw and kept for later ones; after a failed load m_sword stays null,
    // so the next throw tries again.
    if (!m_sword) {
        m_sword = TamsuFramework::UI::LoadTemplate(m_swordTemplate, GetObject().Name());
        if (!m_sword) {
            return nullptr; // logged, naming the address
        }
    }
    SwordEntity* sword = nullptr;
    try {
        engine::SceneObject& copy = m_sword->Instantiate(*from);
        copy.SetActive(true);
        sword = copy.GetBehaviour<SwordEntity>();
        if (sword == nullptr) {
            // A copy without a SwordEntity would hang under the attack point with nothing to move
            // or remove it.
            copy.Destroy();
        }
    } catch (const std::exception& e) {
        Log::Error(GetObject().Name() + ": sword template '" + m_swordTemplate + "' cannot be made: " + e.what());
        return nullptr;
    }
    if (sword == nullptr) {
        Log::Error(GetObject().Name() + ": no sword template with a SwordEntity at '" + m_swordTemplate + "'");
        return nullptr;
    }
    sword->InitSword(type, target.DamagePoint(), *this);
    if (engine::Animator* animator = anim.Get()) {
        animator->Play("attack", 0, 0);
    }
    return sword;
}
