/*
 * Loads a group's fields, passing alpha through SetAlpha so a loaded value obeys the same range as
 * one set from code.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <cmath>

#include "engine/field_reader.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    // std::clamp would hand a NaN back unchanged, so it is caught first.
    m_alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::ReadFields(FieldReader& fields) {
    float alpha = m_alpha;
    fields.Read("alpha", alpha);
    SetAlpha(alpha);
    fields.Read("interactable", m_interactable);
    fields.Read("blocksRaycasts", m_blocksRaycasts);
}

} // namespace engine
