#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/tween/tween_core.h"

namespace engine {

namespace detail {

// A timeline of tweens and callbacks placed at times. Each step hands every
// entry the sequence's new time in time order (entries at one time in
// insertion order), so callbacks and tweens interleave as placed even when
// one frame crosses several of them. A tween captures its start value the
// first time the sequence reaches it; rewinding puts the captured values
// back in reverse order, so the earliest tween of a property wins.
class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    double Duration() const override { return m_duration; }
    bool Seek(double to) override;
    bool Rewind() override;
    bool Contains(const TweenCore* other) const override;

    void InsertTween(double at, std::shared_ptr<TweenCore> tween);
    void InsertCallback(double at, std::function<void()> callback);
    // Where Append puts the next entry, and where Join puts one.
    double End() const { return m_duration; }
    double LastStart() const { return m_lastStart; }
    void Extend(double seconds) { m_duration += seconds; }

private:
    struct Entry {
        double at = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool reached = false;
        bool done = false;
        // Its target is gone: skipped for the rest of the sequence's life.
        bool dead = false;
    };

    void Add(Entry entry);
    bool SeekLocal(double to);

    std::vector<Entry> m_entries;     // insertion order; never shrinks
    std::vector<std::size_t> m_order; // by time, stable
    double m_duration = 0;
    double m_lastStart = 0;
    double m_local = 0;
};

} // namespace detail

// A handle to a sequence (see Tween for the handle rules). Build it right
// after making it; a tween inserted here stops running on its own.
//   Sequence s = NewSequence();
//   s.Append(TweenLocalMoveY(panel, 0, 0.2f)).Insert(2.5f, TweenLocalMoveY(panel, 1500, 0.2f));
//   s.SetAutoKill(false);
//   s.Pause();
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

    // At the current end.
    Sequence& Append(const Tween& tween);
    // At the start of the entry appended or joined last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);
    Sequence& AppendInterval(float seconds);

private:
    detail::SequenceCore* Timeline() const;
    void Place(double at, const Tween& tween);
};

// A new empty sequence on the current runtime's tween manager. It plays at
// once unless paused, so fill it before the frame's animation step: an
// empty sequence is complete at its first step.
Sequence NewSequence();

} // namespace engine
