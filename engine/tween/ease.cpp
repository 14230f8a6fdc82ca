#include "engine/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float BackOvershoot = 1.70158f;
constexpr float BackOvershootInOut = BackOvershoot * 1.525f;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t) {
    constexpr float period = 2 * Pi / 3;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * period) + 1;
}

float Curve(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine:
        return std::sin(t * Pi / 2);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1 - (1 - t) * (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutQuart:
        return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * (1 - t) * (1 - t) * (1 - t) * (1 - t);
    case Ease::InExpo:
        return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    case Ease::InBack:
        return (BackOvershoot + 1) * t * t * t - BackOvershoot * t * t;
    case Ease::OutBack: {
        float u = t - 1;
        return 1 + (BackOvershoot + 1) * u * u * u + BackOvershoot * u * u;
    }
    case Ease::InOutBack: {
        constexpr float c = BackOvershootInOut;
        if (t < 0.5f) {
            float u = 2 * t;
            return u * u * ((c + 1) * u - c) / 2;
        }
        float u = 2 * t - 2;
        return (u * u * ((c + 1) * u + c) + 2) / 2;
    }
    case Ease::InElastic:
        return 1 - OutElastic(1 - t);
    case Ease::OutElastic:
        return OutElastic(t);
    case Ease::InOutElastic:
        return t < 0.5f ? (1 - OutElastic(1 - 2 * t)) / 2 : (1 + OutElastic(2 * t - 1)) / 2;
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t;
}

constexpr std::array<std::pair<Ease, std::string_view>, 28> Names{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

} // namespace

float Evaluate(Ease ease, float t) {
    // The ends are pinned so that a finished tween lands on its end value
    // exactly, whatever rounding the curve's formula carries.
    if (!(t > 0)) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    return Curve(ease, t);
}

std::string_view EaseName(Ease ease) {
    for (const auto& [value, name] : Names) {
        if (value == ease) {
            return name;
        }
    }
    return "Linear";
}

std::optional<Ease> EaseFromName(std::string_view name) {
    auto it = std::find_if(Names.begin(), Names.end(), [name](const auto& entry) { return entry.second == name; });
    if (it == Names.end()) {
        return std::nullopt;
    }
    return it->first;
}

} // namespace engine
