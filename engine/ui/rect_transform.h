#pragma once

#include <array>

#include "engine/math.h"
#include "engine/scene_behaviour.h"

namespace engine {

// The rectangle of a UI object inside its parent's rectangle. The object's
// local position is the offset of the rectangle's centre from its anchor
// point, in reference units with Y up; with the default centre anchor that
// is the offset from the parent's centre. Anchors are fractions of the
// parent (0,0 bottom-left, 1,1 top-right). Along an axis whose anchors are
// stretched the rectangle spans the anchors inset by the margins; along the
// other axes it has `size`. The object's scale scales the rectangle and its
// subtree around the centre. A UI object without one fills its parent.
//
// Fields: "size": [w, h]; "anchor": "center" | "stretch" | "top" | "bottom" |
// "left" | "right" | "topLeft" | "topRight" | "bottomLeft" | "bottomRight" |
// "stretchHorizontal" | "stretchVertical" | "topStretch" | "bottomStretch";
// or "anchorMin"/"anchorMax": [x, y]; "margins": [left, top, right, bottom].
class RectTransform final : public SceneBehaviour {
public:
    Vec2 Size() const { return m_size; }
    // The setters tell the layout when they change anything.
    void SetSize(Vec2 size);
    Vec2 AnchorMin() const { return m_anchorMin; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    // Sets both anchors; an axis stretches when they differ along it.
    void SetAnchors(Vec2 min, Vec2 max);
    // Moves the anchors keeping which axes stretch: a slider's fill grows
    // from nothing this way.
    void SetAnchorMax(Vec2 max);
    bool StretchesX() const { return m_stretchX; }
    bool StretchesY() const { return m_stretchY; }
    // Left, top, right, bottom insets on the stretched axes.
    const std::array<float, 4>& Margins() const { return m_margins; }
    void SetMargins(const std::array<float, 4>& margins);

    // Centre (offset from the parent's centre) and size of the rectangle in
    // the parent's units, for a parent of `parentSize`.
    void Resolve(Vec2 parentSize, Vec2 localPosition, Vec2& centre, Vec2& size) const;

    void ReadFields(FieldReader& fields) override;

private:
    Vec2 m_size{100, 100};
    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    std::array<float, 4> m_margins{};
    bool m_stretchX = false;
    bool m_stretchY = false;
};

} // namespace engine
