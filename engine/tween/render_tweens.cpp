#include "engine/tween/render_tweens.h"

#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/value_tween.h"

namespace engine {

Tween TweenColor(SpriteRenderer& renderer, Color endColor, float duration) {
    ObjectRef<SpriteRenderer> ref(&renderer);
    return TweenColor([ref] { return ref ? ref->GetColor() : Color{}; },
                      [ref](const Color& color) {
                          if (ref) {
                              ref->SetColor(color);
                          }
                      },
                      endColor, duration, &renderer);
}

Tween ShakePosition(Camera& camera, float duration, Vec2 strength, int vibrato, float randomness, ShakeFade fade) {
    ObjectRef<Camera> ref(&camera);
    return ShakeVec2([ref] { return ref ? ref->ShakeOffset() : Vec2{}; },
                     [ref](const Vec2& offset) {
                         if (ref) {
                             ref->SetShakeOffset(offset);
                         }
                     },
                     duration, strength, vibrato, randomness, fade, &camera);
}

} // namespace engine
