#pragma once

#include <functional>
#include <memory>

#include "engine/tween/ease.h"
#include "engine/tween/tween_core.h"

namespace engine {

// A weak handle to a tween or a sequence. It may be kept for as long as one
// likes: once the tween has been killed (or its target destroyed) every
// call is a no-op and the queries read as inactive. Setters return the
// handle for chaining:
//   Tween t = TweenScale(object, 1.2f, 0.3f).SetEase(Ease::OutBack).SetAutoKill(false);
//
// A new tween plays at once, from the frame it was made in; its start value
// is read when it first runs (on the next animation step), not when it is
// made. A tween inserted into a sequence is driven by the sequence: its own
// playback calls are then ignored.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : m_core(std::move(core)) {}

    // Not killed, not finished-and-killed, target not gone.
    bool IsActive() const;
    bool IsPlaying() const;
    // At its end (a finished tween kept by SetAutoKill(false) stays so).
    bool IsComplete() const;
    float Duration() const;
    // Seconds from the start to where it stands.
    float Elapsed() const;

    Tween& SetEase(Ease ease);
    // Off: a finished tween is kept (paused at its end) for Restart and
    // PlayBackwards instead of being killed.
    Tween& SetAutoKill(bool autoKill);
    Tween& SetClock(TweenClock clock);
    // Runs each time the tween reaches its end playing forward.
    Tween& OnComplete(std::function<void()> callback);
    // Plays from the given end value to the property's current value, and
    // sets the property to the given value now.
    Tween& From();

    Tween& Play();
    Tween& Pause();
    Tween& PlayForward();
    Tween& PlayBackwards();
    // Back to the start values, then plays forward from the start.
    Tween& Restart();
    // Back to the start values, paused.
    Tween& Rewind();
    // Jumps to the end (end values, callbacks due, OnComplete).
    Tween& Complete();
    void Kill(KillMode mode = KillMode::Stop);

    friend bool operator==(const Tween& a, const Tween& b) { return a.Core() == b.Core(); }

protected:
    friend class Sequence;

    // Null once the tween is gone or killed.
    detail::TweenCore* Core() const;
    std::shared_ptr<detail::TweenCore> Lock() const;

private:
    std::weak_ptr<detail::TweenCore> m_core;
};

} // namespace engine
