#pragma once

#include "engine/math.h"
#include "engine/tween/shake_tween.h"
#include "engine/tween/tween.h"

namespace engine {

class Camera;
class SpriteRenderer;

// Tweens of world rendering, on the current runtime. The behaviour is the
// target: destroying it kills the tween.

Tween TweenColor(SpriteRenderer& renderer, Color endColor, float duration);
// Shakes the camera's view through its shake offset, so the camera's own
// position (and whatever moves it) is left alone; the offset is back where
// it was when the shake ends.
Tween ShakePosition(Camera& camera, float duration, Vec2 strength, int vibrato = 10, float randomness = 90,
                    ShakeFade fade = ShakeFade::Out);

} // namespace engine
