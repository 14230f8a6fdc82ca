#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Easing curves: each maps the fraction of a tween's time, 0..1, to the
// fraction of its way from start to end value. Every curve starts at exactly
// 0 and ends at exactly 1; the Back and Elastic curves overshoot between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// `t` is clamped to 0..1 first.
float Evaluate(Ease ease, float t);

std::string_view EaseName(Ease ease);
// The curve of that name ("OutQuad"), for data that names one.
std::optional<Ease> EaseFromName(std::string_view name);

} // namespace engine
