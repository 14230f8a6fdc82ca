/*
 * Measures a column of child rectangles and places them from top to bottom around the centre of
 * their parent. Measuring and placing go through the same child filter, so the fitted height
 * covers exactly the rows that receive a position.
 */
#include "engine/ui/vertical_layout.h"

#include "engine/field_reader.h"
#include "engine/scene_object.h"
#include "engine/render/field_values.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

template <class Visit> void ForEachPlaced(const SceneObject& object, Visit visit) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject* child = object.Child(i);
        if (child == nullptr || !child->ActiveSelf() || child->IsDestroyMarked()) {
            continue;
        }
        if (RectTransform* rect = child->GetBehaviour<RectTransform>()) {
            visit(*child, *rect);
        }
    }
}

} // namespace

void VerticalLayout::ReadFields(FieldReader& fields) {
    fields.Read("spacing", m_spacing);
    ReadEdges(fields, "padding", m_padding);
    fields.Read("fitHeight", m_fitHeight);
}

float VerticalLayout::PreferredHeight() const {
    float total = m_padding[1] + m_padding[3];
    int count = 0;
    ForEachPlaced(GetObject(), [&](SceneObject&, RectTransform& rect) {
        total += rect.Size().y;
        ++count;
    });
    // Spacing goes between rows only, so one row or none adds no gap. Rows of 20 and 30 with
    // spacing 5 and top and bottom padding of 10 need 20 + 50 + 5 = 75.
    return total + (count > 1 ? static_cast<float>(count - 1) * m_spacing : 0.0f);
}

void VerticalLayout::SetSpacing(float spacing) {
    if (spacing != m_spacing) {
        m_spacing = spacing;
        GetObject().MarkLayoutDirty();
    }
}

bool VerticalLayout::Apply(float ownHeight) {
    float height = ownHeight;
    bool resized = false;
    if (m_fitHeight) {
        height = PreferredHeight();
        if (RectTransform* own = GetObject().GetBehaviour<RectTransform>()) {
            // The comparison is exact; unchanged rows add up to the same height again, so a
            // repeated pass reports no resize and the layout settles.
            resized = own->Size().y != height;
            own->SetSize({own->Size().x, height});
        }
    }
    // Y points up from the centre, so the cursor starts at the top edge less the top padding. For
    // the height of 75 above it starts at 27.5, and the rows of 20 and 30 get their centres at
    // 17.5 and -12.5.
    float cursor = height / 2 - m_padding[1];
    // Unequal side padding shifts the column by half the difference: left 20 and right 10 move it
    // 5 to the right.
    const float x = (m_padding[0] - m_padding[2]) / 2;
    ForEachPlaced(GetObject(), [&](SceneObject& child, RectTransform& rect) {
        const float h = rect.Size().y;
        child.SetLocalPosition({x, cursor - h / 2});
        cursor -= h + m_spacing;
    });
    return resized;
}

} // namespace engine
