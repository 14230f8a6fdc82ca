#pragma once

#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/tween/shake_tween.h"
#include "engine/tween/tween.h"

namespace engine {

// Tweens of a scene object's transform, on the current runtime. The object
// is the target: destroying it kills the tween.
Tween TweenScale(SceneObject& object, float endScale, float duration);
Tween TweenLocalMove(SceneObject& object, Vec2 endPosition, float duration);
// One axis only; the other one is left to whatever else moves it.
Tween TweenLocalMoveX(SceneObject& object, float endX, float duration);
Tween TweenLocalMoveY(SceneObject& object, float endY, float duration);
Tween ShakeLocalPosition(SceneObject& object, float duration, Vec2 strength, int vibrato = 10, float randomness = 90,
                         ShakeFade fade = ShakeFade::Out);

} // namespace engine
