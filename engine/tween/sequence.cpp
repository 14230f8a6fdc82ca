#include "engine/tween/sequence.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace detail {

SequenceCore::SequenceCore() : TweenCore(TweenTarget{}, Ease::Linear) {}

void SequenceCore::Add(Entry entry) {
    const double end = entry.at + (entry.tween ? entry.tween->Duration() : 0.0);
    m_lastStart = entry.at;
    m_duration = std::max(m_duration, end);
    m_entries.push_back(std::move(entry));
    const std::size_t index = m_entries.size() - 1;
    auto later = std::upper_bound(m_order.begin(), m_order.end(), m_entries[index].at,
                                  [this](double at, std::size_t other) { return at < m_entries[other].at; });
    m_order.insert(later, index);
}

void SequenceCore::InsertTween(double at, std::shared_ptr<TweenCore> tween) {
    tween->nested = true;
    tween->playing = false;
    Entry entry;
    entry.at = std::max(0.0, at);
    entry.tween = std::move(tween);
    Add(std::move(entry));
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    Entry entry;
    entry.at = std::max(0.0, at);
    entry.callback = std::move(callback);
    Add(std::move(entry));
}

bool SequenceCore::Contains(const TweenCore* other) const {
    if (other == this) {
        return true;
    }
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [other](const Entry& e) { return e.tween != nullptr && e.tween->Contains(other); });
}

bool SequenceCore::Seek(double to) {
    const double duration = Duration();
    double local = to;
    if (duration > 0 && ease != Ease::Linear) {
        local = std::clamp(duration * Evaluate(ease, static_cast<float>(to / duration)), 0.0, duration);
    }
    return SeekLocal(local);
}

bool SequenceCore::SeekLocal(double to) {
    const double from = m_local;
    m_local = to;
    const std::uint64_t startedRun = run;
    // Entries are re-read by index after every callback: a callback may add
    // entries (the vector grows) or restart or kill this sequence.
    const std::vector<std::size_t> order = m_order;
    auto interrupted = [&] { return killed || run != startedRun; };

    if (to >= from) {
        for (std::size_t index : order) {
            if (m_entries[index].done || m_entries[index].dead || to < m_entries[index].at) {
                continue;
            }
            if (m_entries[index].callback) {
                m_entries[index].done = true;
                auto callback = m_entries[index].callback;
                callback();
                if (interrupted()) {
                    return true;
                }
                continue;
            }
            std::shared_ptr<TweenCore> tween = m_entries[index].tween;
            const double local = std::min(to - m_entries[index].at, tween->Duration());
            m_entries[index].reached = true;
            if (!tween->Seek(local)) {
                m_entries[index].dead = true;
                continue;
            }
            if (interrupted()) {
                return true; // a nested sequence's callback
            }
            tween->position = local;
            if (local >= tween->Duration()) {
                m_entries[index].done = true;
                if (tween->onComplete) {
                    auto callback = tween->onComplete;
                    callback();
                    if (interrupted()) {
                        return true;
                    }
                }
            }
        }
        return true;
    }

    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const std::size_t index = *it;
        if (m_entries[index].callback) {
            if (to < m_entries[index].at) {
                m_entries[index].done = false;
            }
            continue;
        }
        if (!m_entries[index].reached || m_entries[index].dead) {
            continue;
        }
        std::shared_ptr<TweenCore> tween = m_entries[index].tween;
        const double at = m_entries[index].at;
        const double local = std::clamp(to - at, 0.0, tween->Duration());
        if (!tween->Seek(local)) {
            m_entries[index].dead = true;
            continue;
        }
        tween->position = local;
        m_entries[index].done = false;
        if (to <= at) {
            m_entries[index].reached = false;
        }
    }
    return true;
}

bool SequenceCore::Rewind() {
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) {
        const std::size_t index = *it;
        m_entries[index].done = false;
        m_entries[index].reached = false;
        std::shared_ptr<TweenCore> tween = m_entries[index].tween;
        if (tween != nullptr && !m_entries[index].dead) {
            if (tween->Rewind()) {
                tween->position = 0;
            } else {
                m_entries[index].dead = true;
            }
        }
    }
    m_local = 0;
    return true;
}

} // namespace detail

detail::SequenceCore* Sequence::Timeline() const {
    return dynamic_cast<detail::SequenceCore*>(Core());
}

void Sequence::Place(double at, const Tween& tween) {
    detail::SequenceCore* timeline = Timeline();
    if (timeline == nullptr) {
        return;
    }
    auto core = tween.Lock();
    if (core == nullptr || core->TargetGone()) {
        EngineLog::Warning("Sequence: the tween to insert is no longer active; it is left out");
        return;
    }
    if (core->nested) {
        EngineLog::Warning("Sequence: the tween to insert already belongs to a sequence; it is left out");
        return;
    }
    if (core->Contains(timeline)) {
        EngineLog::Warning("Sequence: a sequence cannot be inserted into itself; it is left out");
        return;
    }
    timeline->InsertTween(at, std::move(core));
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* timeline = Timeline()) {
        Place(timeline->End(), tween);
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* timeline = Timeline()) {
        Place(timeline->LastStart(), tween);
    }
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    Place(at, tween);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* timeline = Timeline()) {
        timeline->InsertCallback(timeline->End(), std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (auto* timeline = Timeline()) {
        timeline->InsertCallback(at, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* timeline = Timeline(); timeline != nullptr && seconds > 0) {
        timeline->Extend(seconds);
    }
    return *this;
}

Sequence NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    std::weak_ptr<detail::TweenCore> weak = core;
    TweenManager::Of(Runtime::Current()).Adopt(std::move(core));
    return Sequence(std::move(weak));
}

} // namespace engine
