#pragma once

#include "engine/math.h"
#include "engine/scene_behaviour.h"
#include "engine/ui/ui_node.h"

namespace engine {

// Base of the widgets that draw (images, texts): a colour with alpha,
// whether the UI raycast can hit it, and a state tint that buttons set for
// their pressed and disabled looks. The tint multiplies the colour when
// drawn, so code and tweens keep owning the colour itself.
//
// Fields: "color" (see ReadColor), "raycastTarget": bool.
class Graphic : public SceneBehaviour {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    float Alpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }

    bool IsRaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }

    Color StateTint() const { return m_stateTint; }
    void SetStateTint(Color tint) { m_stateTint = tint; }
    // The colour it is drawn in: colour times state tint.
    Color DrawColor() const;

    // Draws into the node's rectangle; the UI walk calls it in sibling order.
    virtual void Draw(const UiDrawContext& context, const UiNode& node) = 0;

protected:
    explicit Graphic(bool raycastTarget) : m_raycastTarget(raycastTarget) {}
    void ReadGraphicFields(FieldReader& fields);

private:
    Color m_color;
    Color m_stateTint;
    bool m_raycastTarget;
};

} // namespace engine
