#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/math.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_target.h"

namespace engine {

namespace detail {

inline float Interpolate(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 Interpolate(Vec2 a, Vec2 b, float t) {
    return {Interpolate(a.x, b.x, t), Interpolate(a.y, b.y, t)};
}
inline Color Interpolate(const Color& a, const Color& b, float t) {
    return {Interpolate(a.r, b.r, t), Interpolate(a.g, b.g, t), Interpolate(a.b, b.b, t), Interpolate(a.a, b.a, t)};
}

// A tween of one value through a getter and a setter. The start value is
// read the first time the tween runs and kept for every restart.
template <class T> class ValueTweenCore final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTweenCore(Getter getter, Setter setter, T endValue, float duration, TweenTarget tweenTarget, Ease tweenEase)
        : TweenCore(std::move(tweenTarget), tweenEase), m_getter(std::move(getter)), m_setter(std::move(setter)),
          m_end(endValue), m_duration(duration > 0 ? duration : 0) {}

    double Duration() const override { return m_duration; }

    bool Seek(double to) override {
        if (TargetGone()) {
            return false;
        }
        Capture();
        const float t = m_duration > 0 ? static_cast<float>(to / m_duration) : 1.0f;
        m_setter(Interpolate(m_start, m_end, Evaluate(ease, t)));
        return true;
    }

    bool Rewind() override {
        if (TargetGone()) {
            return false;
        }
        if (m_captured) {
            m_setter(m_start);
        }
        return true;
    }

    void MakeFrom() override {
        m_start = m_end;
        m_end = m_getter();
        m_captured = true;
        m_setter(m_start);
    }

private:
    void Capture() {
        if (!m_captured) {
            m_start = m_getter();
            m_captured = true;
        }
    }

    Getter m_getter;
    Setter m_setter;
    T m_start{};
    T m_end;
    double m_duration;
    bool m_captured = false;
};

} // namespace detail

// Tweens of any property through a getter and a setter, on the current
// runtime's tween manager with its default ease. `target` is the object the
// closures reach into: once it is destroyed the tween is killed and neither
// closure runs again (a tween without a target runs to its end).
Tween TweenFloat(std::function<float()> getter, std::function<void(const float&)> setter, float endValue,
                 float duration, TweenTarget target = {});
Tween TweenVec2(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter, Vec2 endValue, float duration,
                TweenTarget target = {});
Tween TweenColor(std::function<Color()> getter, std::function<void(const Color&)> setter, Color endValue,
                 float duration, TweenTarget target = {});
// The alpha of a colour property alone; red, green and blue are read anew
// at each step, so another tween may move them meanwhile.
Tween TweenAlpha(std::function<Color()> getter, std::function<void(const Color&)> setter, float endAlpha,
                 float duration, TweenTarget target = {});

} // namespace engine
