#pragma once

#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/field_reader.h"
#include "engine/math.h"

namespace engine {

// Field shapes the widgets share, read through FieldReader::Raw so that a
// wrong shape is an error naming the field.

// [r, g, b] or [r, g, b, a] in 0..1, or a text "#RRGGBB", "#RRGGBBAA" or a colour name.
void ReadColor(FieldReader& fields, std::string_view name, Color& out);
// [x, y].
void ReadVec2(FieldReader& fields, std::string_view name, Vec2& out);
// [left, top, right, bottom].
void ReadEdges(FieldReader& fields, std::string_view name, std::array<float, 4>& out);

// One of a fixed set of names, mapped to a value.
template <class E>
void ReadChoice(FieldReader& fields, std::string_view name,
                std::initializer_list<std::pair<std::string_view, E>> choices, E& out) {
    if (!fields.Has(name)) {
        return;
    }
    std::string text;
    fields.Read(name, text);
    std::string allowed;
    for (const auto& [label, value] : choices) {
        if (label == text) {
            out = value;
            return;
        }
        allowed += (allowed.empty() ? "" : ", ") + std::string(label);
    }
    fields.Fail(name, "must be one of: " + allowed);
}

} // namespace engine
