/*
 * Turns anchors, size and margins into a rectangle inside a parent. The setters compare first and
 * mark the layout dirty only on a real change, so repeating a value costs no layout pass. Whether
 * an axis stretches is stored, not derived on each use: SetAnchors updates it when the anchors
 * change, SetAnchorMax leaves it alone, and Resolve goes by the stored flags.
 */
#include "engine/ui/rect_transform.h"

#include "engine/render/field_values.h"

namespace engine {
namespace {

struct Anchors {
    Vec2 min;
    Vec2 max;
};

} // namespace

void RectTransform::SetSize(Vec2 size) {
    if (!(size == m_size)) {
        m_size = size;
        GetObject().MarkLayoutDirty();
    }
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == m_anchorMin && max == m_anchorMax) {
        return;
    }
    m_anchorMin = min;
    m_anchorMax = max;
    m_stretchX = min.x != max.x;
    m_stretchY = min.y != max.y;
    GetObject().MarkLayoutDirty();
}

void RectTransform::SetAnchorMax(Vec2 max) {
    if (!(max == m_anchorMax)) {
        // The stretch flags stay as they are: a fill at zero has equal anchors along x, and
        // deriving the flag from them would give it the width in m_size instead of none.
        m_anchorMax = max;
        GetObject().MarkLayoutDirty();
    }
}

void RectTransform::SetMargins(const std::array<float, 4>& margins) {
    if (margins != m_margins) {
        m_margins = margins;
        GetObject().MarkLayoutDirty();
    }
}

void RectTransform::Resolve(Vec2 parentSize, Vec2 localPosition, Vec2& centre, Vec2& size) const {
    auto axis = [](float aMin, float aMax, bool stretch, float parent, float ownSize, float lowMargin, float highMargin,
                   float position, float& c, float& s) {
        // Anchors run from 0 to 1 but centres are measured from the parent's middle, hence the
        // half taken off: in a parent 1000 wide, anchors 0 and 0.4 give (0.2 - 0.5) * 1000 = -300.
        const float anchorCentre = ((aMin + aMax) / 2 - 0.5f) * parent;
        if (stretch) {
            // In the same parent, margins 20 and 60 leave 400 - 80 = 320 and move the centre by
            // (20 - 60) / 2 = -20, to -320.
            s = (aMax - aMin) * parent - lowMargin - highMargin;
            c = anchorCentre + (lowMargin - highMargin) / 2 + position;
        } else {
            s = ownSize;
            c = anchorCentre + position;
        }
    };
    axis(m_anchorMin.x, m_anchorMax.x, m_stretchX, parentSize.x, m_size.x, m_margins[0], m_margins[2], localPosition.x,
         centre.x, size.x);
    // Y points up, so the low margin is the bottom one (index 3) and the high margin the top one
    // (index 1).
    axis(m_anchorMin.y, m_anchorMax.y, m_stretchY, parentSize.y, m_size.y, m_margins[3], m_margins[1], localPosition.y,
         centre.y, size.y);
}

void RectTransform::ReadFields(FieldReader& fields) {
    ReadVec2(fields, "size", m_size);
    Anchors preset{m_anchorMin, m_anchorMax};
    ReadChoice<Anchors>(fields, "anchor",
                        {{"center", {{0.5f, 0.5f}, {0.5f, 0.5f}}},
                         {"stretch", {{0, 0}, {1, 1}}},
                         {"top", {{0.5f, 1}, {0.5f, 1}}},
                         {"bottom", {{0.5f, 0}, {0.5f, 0}}},
                         {"left", {{0, 0.5f}, {0, 0.5f}}},
                         {"right", {{1, 0.5f}, {1, 0.5f}}},
                         {"topLeft", {{0, 1}, {0, 1}}},
                         {"topRight", {{1, 1}, {1, 1}}},
                         {"bottomLeft", {{0, 0}, {0, 0}}},
                         {"bottomRight", {{1, 0}, {1, 0}}},
                         {"stretchHorizontal", {{0, 0.5f}, {1, 0.5f}}},
                         {"stretchVertical", {{0.5f, 0}, {0.5f, 1}}},
                         {"topStretch", {{0, 1}, {1, 1}}},
                         {"bottomStretch", {{0, 0}, {1, 0}}}},
                        preset);
    // Read after the preset so that they can override either of its corners; SetAnchors then takes
    // the final pair and sets the stretch flags.
    ReadVec2(fields, "anchorMin", preset.min);
    ReadVec2(fields, "anchorMax", preset.max);
    SetAnchors(preset.min, preset.max);
    ReadEdges(fields, "margins", m_margins);
}

} // namespace engine
