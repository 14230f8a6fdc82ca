/*
 * Moves a sword towards its fixed point each frame and strikes the thrower's opponent on arrival.
 * InitSword must come before the first Update, because Target finds the opponent through the
 * thrower stored there.
 */
#include "game/battle/sword_entity.h"

#include "engine/field_reader.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "game/battle/enemy_entity.h"
#include "game/battle/player_entity.h"

void SwordEntity::ReadFields(engine::FieldReader& fields) {
    fields.Read("m_speed", m_speed);
}

void SwordEntity::InitSword(int swordType, engine::Vec2 targetPos, BattleEntity& attaker) {
    type = swordType;
    if (type == 1) {
        // A half turn: the scale (-1, -1) of a mirrored sword, on a
        // transform whose scale is uniform.
        GetObject().GetTransform().localRotation += 180;
        // A thrower of the wrong class gives null here, and the first Update then destroys the
        // sword.
        m_Enemy.Reset(dynamic_cast<EnemyEntity*>(&attaker));
    } else {
        m_Player.Reset(dynamic_cast<PlayerEntity*>(&attaker));
    }
    m_targetPosition = targetPos;
}

BattleEntity* SwordEntity::Target() const {
    if (type == 1) {
        EnemyEntity* thrower = m_Enemy.Get();
        return thrower != nullptr ? thrower->playerEntity.Get() : nullptr;
    }
    PlayerEntity* thrower = m_Player.Get();
    return thrower != nullptr ? thrower->enemyEntity.Get() : nullptr;
}

void SwordEntity::Update() {
    engine::SceneObject& object = GetObject();
    // A sword that has struck must not strike again while its object awaits removal.
    if (object.IsDestroyMarked()) {
        return;
    }
    BattleEntity* target = Target();
    if (target == nullptr || target->GetObject().IsDestroyMarked()) {
        object.Destroy();
        return;
    }
    const engine::Vec2 here = object.WorldPosition();
    const engine::Vec2 toTarget = m_targetPosition - here;
    if (toTarget.Length() < HitDistance) {
        if (type == 1) {
            // The cast relies on Target: type 1 yields the enemy's playerEntity, type 0 the
            // player's enemyEntity.
            static_cast<PlayerEntity*>(target)->GetDamage(1);
        } else {
            static_cast<EnemyEntity*>(target)->GetDamage(1);
        }
        target->Flash();
        object.Destroy();
        return;
    }
    const float step = GetRuntime().GetTime().DeltaTime() * m_speed;
    const float distance = toTarget.Length();
    // At speed 1500 a 0.02 s frame steps 30 units: from 100 away the sword goes to 70, 40, 10,
    // then onto the point without overshooting. The hit test above keeps distance from being zero.
    MoveTo(distance <= step ? m_targetPosition : here + toTarget * (step / distance));
}

void SwordEntity::MoveTo(engine::Vec2 world) {
    engine::SceneObject& object = GetObject();
    engine::SceneObject* parent = object.Parent();
    if (parent == nullptr) {
        object.SetLocalPosition(world);
        return;
    }
    const float scale = parent->WorldScale();
    // With the parent at (10, 0) and scale 2, world (30, 0) becomes local (10, 0).
    object.SetLocalPosition(scale != 0 ? (world - parent->WorldPosition()) * (1 / scale) : world);
}
