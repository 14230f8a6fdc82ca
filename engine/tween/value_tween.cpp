#include "engine/tween/value_tween.h"

#include "engine/runtime.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

template <class T>
Tween Make(std::function<T()> getter, std::function<void(const T&)> setter, T endValue, float duration,
           TweenTarget target) {
    TweenManager& manager = TweenManager::Of(Runtime::Current());
    return manager.Adopt(std::make_shared<detail::ValueTweenCore<T>>(
        std::move(getter), std::move(setter), endValue, duration, std::move(target), manager.DefaultEase()));
}

} // namespace

Tween TweenFloat(std::function<float()> getter, std::function<void(const float&)> setter, float endValue,
                 float duration, TweenTarget target) {
    return Make<float>(std::move(getter), std::move(setter), endValue, duration, std::move(target));
}

Tween TweenVec2(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, Vec2 endValue, float duration,
                TweenTarget target) {
    return Make<Vec2>(std::move(getter), std::move(setter), endValue, duration, std::move(target));
}

Tween TweenColor(std::function<Color()> getter, std::function<void(const Color&)> setter, Color endValue,
                 float duration, TweenTarget target) {
    return Make<Color>(std::move(getter), std::move(setter), endValue, duration, std::move(target));
}

Tween TweenAlpha(std::function<Color()> getter, std::function<void(const Color&)> setter, float endAlpha,
                 float duration, TweenTarget target) {
    auto readAlpha = [getter] { return getter().a; };
    auto writeAlpha = [getter, setter](const float& alpha) {
        Color colour = getter();
        colour.a = alpha;
        setter(colour);
    };
    return TweenFloat(readAlpha, writeAlpha, endAlpha, duration, std::move(target));
}

} // namespace engine
