#pragma once

#include "engine/math.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Slider;

// Tweens of UI widgets, on the current runtime. The widget is the target:
// destroying it kills the tween.

// The alpha of a text's or image's colour; red, green and blue are left to
// whatever else sets them.
Tween TweenAlpha(Graphic& graphic, float endAlpha, float duration);
Tween TweenColor(Graphic& graphic, Color endColor, float duration);
// The alpha of a group (which also gates input at 0).
Tween TweenAlpha(CanvasGroup& group, float endAlpha, float duration);
Tween TweenValue(Slider& slider, float endValue, float duration);

} // namespace engine
