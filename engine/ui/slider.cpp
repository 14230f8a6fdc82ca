/*
 * Keeps a value inside a range and mirrors it in the fill's right-hand anchor. The setters end in
 * SetValue, so a change of range or rounding clamps the value again and moves the fill. ReadFields
 * only clamps; Wake does the first fill update.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/field_reader.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Slider::ReadFields(FieldReader& fields) {
    fields.Read("minValue", m_min);
    fields.Read("maxValue", m_max);
    fields.Read("wholeNumbers", m_wholeNumbers);
    fields.Read("value", m_value);
    fields.Read("fill", m_fill);
    // Clamped last, since the range and the rounding must be known first.
    m_value = Clamp(m_value);
}

void Slider::Wake() {
    m_value = Clamp(m_value);
    UpdateFill();
}

RectTransform* Slider::Fill() const {
    if (!m_fill) {
        SceneObject* fill = GetObject().Find("Fill Area/Fill");
        if (fill == nullptr) {
            fill = GetObject().Find("Fill");
        }
        if (fill != nullptr) {
            m_fill.Reset(fill->GetBehaviour<RectTransform>());
        }
    }
    return m_fill.Get();
}

float Slider::Clamp(float value) const {
    const float lo = std::min(m_min, m_max);
    const float hi = std::max(m_min, m_max);
    // Caught here because neither rounding nor clamping would turn a NaN into a number.
    if (std::isnan(value)) {
        value = m_min;
    }
    if (m_wholeNumbers) {
        // Rounds before clamping, so the range has the last word.
        value = std::round(value);
    }
    return std::clamp(value, lo, hi);
}

void Slider::SetMinValue(float min) {
    m_min = std::isnan(min) ? 0.0f : min;
    SetValue(m_value);
}

void Slider::SetMaxValue(float max) {
    m_max = std::isnan(max) ? 0.0f : max;
    SetValue(m_value);
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    SetValue(m_value);
}

void Slider::SetValue(float value) {
    m_value = Clamp(value);
    UpdateFill();
}

float Slider::NormalizedValue() const {
    if (m_max == m_min) {
        return 0;
    }
    // An upside-down range works too, as both differences turn negative: from 10 to 0, a value of
    // 2.5 gives -7.5 / -10 = 0.75.
    return std::clamp((m_value - m_min) / (m_max - m_min), 0.0f, 1.0f);
}

void Slider::UpdateFill() {
    if (RectTransform* fill = Fill()) {
        // Hands the present y back so that only the right edge moves. The fill's width follows
        // this anchor only if its x axis is already stretched.
        fill->SetAnchorMax({NormalizedValue(), fill->AnchorMax().y});
    }
}

} // namespace engine
