#include "engine/tween/transform_tweens.h"

#include "engine/object.h"
#include "engine/tween/value_tween.h"

namespace engine {

// The closures hold a weak reference as well as the tween's target check, so
// they stay harmless if anything ever calls them late.

Tween TweenScale(SceneObject& object, float endScale, float duration) {
    ObjectRef<SceneObject> ref(&object);
    return TweenFloat([ref] { return ref ? ref->LocalScale() : 1.0f; },
                      [ref](const float& scale) {
                          if (ref) {
                              ref->SetLocalScale(scale);
                          }
                      },
                      endScale, duration, &object);
}

Tween TweenLocalMove(SceneObject& object, Vec2 endPosition, float duration) {
    ObjectRef<SceneObject> ref(&object);
    return TweenVec2([ref] { return ref ? ref->LocalPosition() : Vec2{}; },
                     [ref](const Vec2& position) {
                         if (ref) {
                             ref->SetLocalPosition(position);
                         }
                     },
                     endPosition, duration, &object);
}

Tween TweenLocalMoveX(SceneObject& object, float endX, float duration) {
    ObjectRef<SceneObject> ref(&object);
    return TweenFloat([ref] { return ref ? ref->LocalPosition().x : 0.0f; },
                      [ref](const float& x) {
                          if (ref) {
                              ref->SetLocalPosition({x, ref->LocalPosition().y});
                          }
                      },
                      endX, duration, &object);
}

Tween TweenLocalMoveY(SceneObject& object, float endY, float duration) {
    ObjectRef<SceneObject> ref(&object);
    return TweenFloat([ref] { return ref ? ref->LocalPosition().y : 0.0f; },
                      [ref](const float& y) {
                          if (ref) {
                              ref->SetLocalPosition({ref->LocalPosition().x, y});
                          }
                      },
                      endY, duration, &object);
}

Tween ShakeLocalPosition(SceneObject& object, float duration, Vec2 strength, int vibrato, float randomness,
                         ShakeFade fade) {
    ObjectRef<SceneObject> ref(&object);
    return ShakeVec2([ref] { return ref ? ref->LocalPosition() : Vec2{}; },
                     [ref](const Vec2& position) {
                         if (ref) {
                             ref->SetLocalPosition(position);
                         }
                     },
                     duration, strength, vibrato, randomness, fade, &object);
}

} // namespace engine
