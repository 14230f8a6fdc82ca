/*
 * Multiplies colour by state tint, alpha included, and reads the fields drawing widgets share; the
 * tint is not among them.
 */
#include "engine/ui/graphic.h"

#include "engine/render/field_values.h"

namespace engine {

Color Graphic::DrawColor() const {
    return {m_color.r * m_stateTint.r, m_color.g * m_stateTint.g, m_color.b * m_stateTint.b, m_color.a * m_stateTint.a};
}

void Graphic::ReadGraphicFields(FieldReader& fields) {
    ReadColor(fields, "color", m_color);
    fields.Read("raycastTarget", m_raycastTarget);
}

} // namespace engine
