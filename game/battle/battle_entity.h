#pragma once

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_behaviour.h"
#include "engine/scene_object.h"
#include "engine/ui/slider.h"

namespace engine {
class TemplateAsset;
}

class SwordEntity;

// What the two fighters of a battle share: hit points with their bar, the
// animator of their own object, the sword they throw (a template address)
// from their attack point, the point their opponent's swords fly to, the
// picture that flashes when hit, and the flag that ends their part in the
// battle.
//
// Fields: "Sli_Hp" (path to a slider), "m_swordTemplate" (template
// address), "m_attackPos", "m_damagePos" (paths), "m_Renderer" (path to a
// sprite renderer).
class BattleEntity : public engine::SceneBehaviour {
public:
    int Hp = 0;
    engine::ObjectRef<engine::Slider> Sli_Hp;
    engine::ObjectRef<engine::Animator> anim;
    std::string m_swordTemplate;
    engine::ObjectRef<engine::SceneObject> m_attackPos;
    engine::ObjectRef<engine::SceneObject> m_damagePos;
    engine::ObjectRef<engine::SpriteRenderer> m_Renderer;
    bool m_battleOver = false;

    // Hit flash: red over this long, then white over as long again.
    static constexpr float FlashSeconds = 0.1f;
    // How long a dead fighter stays before its object goes.
    static constexpr double DeathDelaySeconds = 0.25;

    // Where swords thrown at this fighter fly to (its own object's place
    // when the scene gives no damage point).
    engine::Vec2 DamagePoint() const;
    // Red, then back to white.
    void Flash();
    // The battle was decided elsewhere: later swords do nothing to this
    // fighter.
    virtual void StopFighting() { m_battleOver = true; }

    void ReadFields(engine::FieldReader& fields) override;

protected:
    void Wake() override;

    void SetMaxHp(int maxHp);
    // Takes the damage unless already out of the battle; true when this
    // fighter has just died (its object then goes after DeathDelaySeconds).
    bool TakeDamage(int damage);
    // A sword made from the template under the attack point, its thrower
    // this fighter, flying at `target`; the throw pose plays. Null, logged,
    // when the template cannot be made.
    SwordEntity* Throw(int type, const BattleEntity& target);

private:
    std::shared_ptr<engine::TemplateAsset> m_sword;
};
