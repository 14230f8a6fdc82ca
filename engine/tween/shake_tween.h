#pragma once

#include <functional>

#include "engine/math.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_target.h"

namespace engine {

enum class ShakeFade { None, Out };

// A shake of a position around where it stands when the shake first runs.
// The shake is `round(vibrato × duration)` segments of equal length (at
// least one), each eased with the tween's ease; every segment turns the
// direction back by 180° give or take up to `randomness` degrees (0..180),
// and its offset is the unit direction scaled per axis by `strength`. With
// ShakeFade::Out the offsets shrink linearly to nothing over the shake. The
// last segment always returns to the origin, so a finished shake leaves the
// position exactly where it began. Directions come from engine::Random.
Tween ShakeVec2(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, float duration, Vec2 strength,
                int vibrato = 10, float randomness = 90, ShakeFade fade = ShakeFade::Out, TweenTarget target = {});

} // namespace engine
