#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"
#include "engine/tween/tween_target.h"

namespace engine {

// Which frame time drives a tween: game time (slowed and paused by the time
// scale) or real time.
enum class TweenClock { Scaled, Unscaled };
// How Kill ends a tween: where it stands, or at its end (end values, due
// callbacks and OnComplete first).
enum class KillMode { Stop, Complete };

namespace detail {

// The state of one tween or sequence. The tween manager owns it while it
// runs on its own, its sequence once it is inserted into one; handles hold it
// weakly. Playback control lives here so that the manager, sequences and
// handles share one set of rules.
//
// Invariant: Seek and Rewind never touch a target that is gone; they report
// it instead, and the owner kills (or, in a sequence, skips) the tween.
class TweenCore {
public:
    explicit TweenCore(TweenTarget tweenTarget, Ease tweenEase);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Seconds from start to end.
    virtual double Duration() const = 0;
    // Applies the state at `to` seconds from the start (0..Duration),
    // capturing start values the first time it is reached. False when the
    // target is gone.
    virtual bool Seek(double to) = 0;
    // Puts every captured start value back. False when the target is gone.
    virtual bool Rewind() = 0;
    // Swaps the end value for the property's current one and jumps to the
    // former end value; value tweens only.
    virtual void MakeFrom() {}
    // Whether `other` is this tween or nested in it (guards sequence cycles).
    virtual bool Contains(const TweenCore* other) const { return other == this; }

    bool TargetGone() const { return target.IsGone(); }

    // One step of the manager's loop for a tween running on its own.
    void Step(float scaledDelta, float unscaledDelta);
    // Moves to `to` in the current direction; completion rules included.
    void MoveTo(double to);

    void Play();
    void Pause() { playing = false; }
    void PlayForward();
    void PlayBackwards();
    void Restart();
    void RewindAndPause();
    // Rewinds to the start values, unpaused state left to the caller; false
    // when the tween cannot be controlled or its target is gone.
    bool BackToStart();
    void Complete();
    void Kill(KillMode mode);

    bool AtEnd() const { return position >= Duration(); }
    bool Controllable() const { return !killed && !nested; }

    TweenTarget target;
    Ease ease;
    TweenClock clock = TweenClock::Scaled;
    bool autoKill = true;
    std::function<void()> onComplete;

    double position = 0;
    bool playing = true;
    bool backwards = false;
    // Set when the tween (re)starts: its next step advances no time, so it
    // counts from the frame it was started in, like the loop's delays.
    bool fresh = true;
    bool killed = false;
    bool nested = false;
    // Bumped by Restart and Rewind, so a step can tell that a callback it
    // ran started the tween over.
    std::uint64_t run = 0;

private:
    void Finish();
};

} // namespace detail
} // namespace engine
