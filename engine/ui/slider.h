#pragma once

#include "engine/object.h"
#include "engine/scene_behaviour.h"

namespace engine {

class RectTransform;

// A bar showing a value between a minimum and a maximum. The value is
// clamped into the range on every change, the range's own changes
// included; a NaN value counts as the minimum, and a range given upside
// down (maximum below minimum) clamps between the two ends. The fill's
// rectangle spans the value's fraction of its parent, from the left.
//
// Fields: "minValue", "maxValue", "value", "wholeNumbers": bool, "fill":
// object path (default: the child "Fill Area/Fill", else "Fill").
class Slider final : public SceneBehaviour {
public:
    float MinValue() const { return m_min; }
    float MaxValue() const { return m_max; }
    float Value() const { return m_value; }
    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetValue(float value);
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);
    // The value's place in the range, 0..1; 0 when the range is empty.
    float NormalizedValue() const;

    // Found by name on first use when the template names none.
    RectTransform* Fill() const;

    void ReadFields(FieldReader& fields) override;

protected:
    void Wake() override;

private:
    float Clamp(float value) const;
    void UpdateFill();

    mutable ObjectRef<RectTransform> m_fill;
    float m_min = 0;
    float m_max = 1;
    float m_value = 0;
    bool m_wholeNumbers = false;
};

} // namespace engine
