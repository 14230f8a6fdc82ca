#include "engine/tween/shake_tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;

class ShakeCore final : public detail::TweenCore {
public:
    ShakeCore(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, float duration, Vec2 strength,
              int vibrato, float randomness, ShakeFade fade, TweenTarget tweenTarget, Ease tweenEase)
        : TweenCore(std::move(tweenTarget), tweenEase), m_getter(std::move(getter)), m_setter(std::move(setter)),
          m_duration(duration > 0 ? duration : 0), m_strength(strength), m_vibrato(vibrato),
          m_randomness(std::clamp(randomness, 0.0f, 180.0f)), m_fade(fade) {}

    double Duration() const override { return m_duration; }

    bool Seek(double to) override {
        if (TargetGone()) {
            return false;
        }
        Capture();
        const std::size_t segments = m_points.size() - 1;
        const double progress = m_duration > 0 ? std::clamp(to / m_duration, 0.0, 1.0) : 1.0;
        const double scaled = progress * static_cast<double>(segments);
        const std::size_t segment = std::min(static_cast<std::size_t>(scaled), segments - 1);
        const float within = Evaluate(ease, static_cast<float>(scaled - static_cast<double>(segment)));
        const Vec2 a = m_points[segment];
        const Vec2 b = m_points[segment + 1];
        const Vec2 offset{a.x + (b.x - a.x) * within, a.y + (b.y - a.y) * within};
        m_setter(m_origin + offset);
        return true;
    }

    bool Rewind() override {
        if (TargetGone()) {
            return false;
        }
        if (m_captured) {
            m_setter(m_origin);
        }
        return true;
    }

private:
    void Capture() {
        if (m_captured) {
            return;
        }
        m_captured = true;
        m_origin = m_getter();
        const auto segments = static_cast<std::size_t>(
            std::max(1L, std::lround(static_cast<double>(m_vibrato) * static_cast<double>(m_duration))));
        m_points.assign(segments + 1, Vec2{});
        float angle = Random::Range(0.0f, 360.0f);
        for (std::size_t i = 1; i < segments; ++i) {
            if (i > 1) {
                angle = angle - 180.0f + Random::Range(-m_randomness, m_randomness);
            }
            const float strength =
                m_fade == ShakeFade::Out ? static_cast<float>(segments - (i - 1)) / static_cast<float>(segments) : 1.0f;
            const float radians = angle * DegreesToRadians;
            m_points[i] = {std::cos(radians) * m_strength.x * strength, std::sin(radians) * m_strength.y * strength};
        }
    }

    std::function<Vec2()> m_getter;
    std::function<void(const Vec2&)> m_setter;
    double m_duration;
    Vec2 m_strength;
    int m_vibrato;
    float m_randomness;
    ShakeFade m_fade;
    Vec2 m_origin;
    // Offsets from the origin at the segment ends; the first and last are 0.
    std::vector<Vec2> m_points;
    bool m_captured = false;
};

} // namespace

Tween ShakeVec2(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, float duration, Vec2 strength,
                int vibrato, float randomness, ShakeFade fade, TweenTarget target) {
    TweenManager& manager = TweenManager::Of(Runtime::Current());
    return manager.Adopt(std::make_shared<ShakeCore>(std::move(getter), std::move(setter), duration, strength, vibrato,
                                                     randomness, fade, std::move(target), manager.DefaultEase()));
}

} // namespace engine
