#pragma once

#include <optional>
#include <string_view>

#include "engine/math.h"

namespace engine {

// A colour written in data: "#RRGGBB", "#RRGGBBAA" or a name of the usual
// rich-text set (red, green, blue, yellow, white, black, orange, purple,
// cyan, grey, ...). Names are matched without regard to case. Nothing for
// anything else.
std::optional<Color> ParseColor(std::string_view text);

} // namespace engine
