#pragma once

#include "engine/math.h"
#include "engine/object.h"
#include "engine/scene_behaviour.h"

class BattleEntity;
class EnemyEntity;
class PlayerEntity;

// A thrown sword: flies straight at a point fixed when it was thrown and
// deals 1 damage to its thrower's opponent when it comes nearer than
// HitDistance. The hit test uses the place before this frame's move, so a
// sword that lands exactly on its point hits in the next frame. The thrower
// and its opponent are held weakly: a sword whose thrower or target has gone
// is destroyed without effect.
//
// Fields: "m_speed" (world units a second).
class SwordEntity final : public engine::SceneBehaviour {
public:
    // Nearer than this (in the plane) is a hit; exactly this is not.
    static constexpr float HitDistance = 0.1f;

    engine::Vec2 m_targetPosition;
    float m_speed = 1500;
    // 0 the player's sword, at the enemy; 1 the enemy's, at the player.
    int type = 0;
    engine::ObjectRef<PlayerEntity> m_Player;
    engine::ObjectRef<EnemyEntity> m_Enemy;

    // `attaker` is the thrower: the player for type 0, the enemy for type 1
    // (an enemy's sword is turned about, pointing back at the player).
    void InitSword(int swordType, engine::Vec2 targetPos, BattleEntity& attaker);

    void ReadFields(engine::FieldReader& fields) override;

protected:
    void Update() override;

private:
    // The fighter this sword would strike now, or null when either side is gone.
    BattleEntity* Target() const;
    void MoveTo(engine::Vec2 world);
};
