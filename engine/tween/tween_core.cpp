#include "engine/tween/tween_core.h"

#include <algorithm>
#include <utility>

namespace engine::detail {
namespace {
// Frame times are floats summed into a double clock; this keeps a tween from
// ending a frame late when the sum falls a rounding short of its duration.
constexpr double EndTolerance = 1e-6;
} // namespace

TweenCore::TweenCore(TweenTarget tweenTarget, Ease tweenEase) : target(std::move(tweenTarget)), ease(tweenEase) {}

void TweenCore::Step(float scaledDelta, float unscaledDelta) {
    if (!Controllable()) {
        return;
    }
    if (TargetGone()) {
        killed = true;
        return;
    }
    if (!playing) {
        return;
    }
    double delta = fresh ? 0.0 : (clock == TweenClock::Scaled ? scaledDelta : unscaledDelta);
    fresh = false;
    const double duration = Duration();
    double to = backwards ? position - delta : position + delta;
    if (!backwards && to + EndTolerance >= duration) {
        to = duration;
    }
    if (backwards && to - EndTolerance <= 0) {
        to = 0;
    }
    MoveTo(to);
}

void TweenCore::MoveTo(double to) {
    const std::uint64_t startedRun = run;
    to = std::clamp(to, 0.0, Duration());
    if (!Seek(to)) {
        killed = true;
        return;
    }
    if (killed || run != startedRun) {
        return; // a callback inside the seek killed or restarted it
    }
    position = to;
    if (!backwards && AtEnd()) {
        Finish();
    } else if (backwards && position <= 0) {
        playing = false;
    }
}

void TweenCore::Finish() {
    const std::uint64_t finishedRun = run;
    playing = false;
    if (onComplete) {
        auto callback = onComplete; // survives the callback replacing it
        callback();
    }
    if (autoKill && run == finishedRun && !playing) {
        killed = true;
    }
}

void TweenCore::Play() {
    if (!Controllable() || playing) {
        return;
    }
    if ((!backwards && AtEnd()) || (backwards && position <= 0)) {
        return;
    }
    playing = true;
    fresh = true;
}

void TweenCore::PlayForward() {
    if (!Controllable()) {
        return;
    }
    backwards = false;
    Play();
}

void TweenCore::PlayBackwards() {
    if (!Controllable()) {
        return;
    }
    backwards = true;
    Play();
}

// Back to the start values; a restart then plays from there, a rewind
// stays paused there.
bool TweenCore::BackToStart() {
    if (!Controllable()) {
        return false;
    }
    ++run;
    if (!Rewind()) {
        killed = true;
        return false;
    }
    position = 0;
    backwards = false;
    return true;
}

void TweenCore::Restart() {
    if (BackToStart()) {
        playing = true;
        fresh = true;
    }
}

void TweenCore::RewindAndPause() {
    if (BackToStart()) {
        playing = false;
    }
}

void TweenCore::Complete() {
    if (!Controllable() || (AtEnd() && !playing && !backwards)) {
        return;
    }
    backwards = false;
    MoveTo(Duration());
}

void TweenCore::Kill(KillMode mode) {
    if (!Controllable()) {
        return;
    }
    if (mode == KillMode::Complete) {
        Complete();
    }
    killed = true;
}

} // namespace engine::detail
