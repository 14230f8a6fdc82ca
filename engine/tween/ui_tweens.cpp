#include "engine/tween/ui_tweens.h"

#include "engine/object.h"
#include "engine/tween/value_tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"

namespace engine {

// The closures hold a weak reference as well as the tween's target check, so
// they stay harmless if anything ever calls them late.

Tween TweenAlpha(Graphic& graphic, float endAlpha, float duration) {
    ObjectRef<Graphic> ref(&graphic);
    return TweenFloat([ref] { return ref ? ref->Alpha() : 0.0f; },
                      [ref](const float& alpha) {
                          if (ref) {
                              ref->SetAlpha(alpha);
                          }
                      },
                      endAlpha, duration, &graphic);
}

Tween TweenColor(Graphic& graphic, Color endColor, float duration) {
    ObjectRef<Graphic> ref(&graphic);
    return TweenColor([ref] { return ref ? ref->GetColor() : Color{}; },
                      [ref](const Color& color) {
                          if (ref) {
                              ref->SetColor(color);
                          }
                      },
                      endColor, duration, &graphic);
}

Tween TweenAlpha(CanvasGroup& group, float endAlpha, float duration) {
    ObjectRef<CanvasGroup> ref(&group);
    return TweenFloat([ref] { return ref ? ref->Alpha() : 0.0f; },
                      [ref](const float& alpha) {
                          if (ref) {
                              ref->SetAlpha(alpha);
                          }
                      },
                      endAlpha, duration, &group);
}

Tween TweenValue(Slider& slider, float endValue, float duration) {
    ObjectRef<Slider> ref(&slider);
    return TweenFloat([ref] { return ref ? ref->Value() : 0.0f; },
                      [ref](const float& value) {
                          if (ref) {
                              ref->SetValue(value);
                          }
                      },
                      endValue, duration, &slider);
}

} // namespace engine
