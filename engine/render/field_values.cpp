/*
 * Turns JSON values into colours, 2D vectors and edge widths, writing them into a variable the
 * caller owns. Each reader fetches the raw value by name and returns at once on null, so the
 * variable's earlier value serves as the default. Arrays are tested by FiniteNumbers for length
 * and for finite numbers.
 */
#include "engine/render/field_values.h"

#include <cmath>

#include "engine/render/color_names.h"

namespace engine {
namespace {

// Both bounds are inclusive: with 3 and 4, [1, 0, 0] passes and [1, 0] does not. One string, bool
// or null among the items is enough to refuse the array.
bool FiniteNumbers(const nlohmann::json& value, std::size_t minCount, std::size_t maxCount) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) {
        return false;
    }
    for (const auto& item : value) {
        if (!item.is_number() || !std::isfinite(item.get<double>())) {
            return false;
        }
    }
    return true;
}

} // namespace

void ReadColor(FieldReader& fields, std::string_view name, Color& out) {
    const nlohmann::json* value = fields.Raw(name);
    if (value == nullptr) {
        return;
    }
    if (value->is_string()) {
        // Text that ParseColor does not know falls through to the Fail call shared with wrong
        // arrays.
        if (auto color = ParseColor(value->get<std::string>())) {
            out = *color;
            return;
        }
    } else if (FiniteNumbers(*value, 3, 4)) {
        out = {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>(),
               value->size() == 4 ? (*value)[3].get<float>() : 1.0f};
        return;
    }
    fields.Fail(name, "must be [r, g, b] or [r, g, b, a] in 0..1, or a colour such as \"#RRGGBB\" or \"white\"");
}

void ReadVec2(FieldReader& fields, std::string_view name, Vec2& out) {
    const nlohmann::json* value = fields.Raw(name);
    if (value == nullptr) {
        return;
    }
    if (!FiniteNumbers(*value, 2, 2)) {
        fields.Fail(name, "must be [x, y]");
    }
    out = {(*value)[0].get<float>(), (*value)[1].get<float>()};
}

void ReadEdges(FieldReader& fields, std::string_view name, std::array<float, 4>& out) {
    const nlohmann::json* value = fields.Raw(name);
    if (value == nullptr) {
        return;
    }
    if (!FiniteNumbers(*value, 4, 4)) {
        fields.Fail(name, "must be [left, top, right, bottom]");
    }
    for (std::size_t i = 0; i < 4; ++i) {
        out[i] = (*value)[i].get<float>();
    }
}

} // namespace engine
