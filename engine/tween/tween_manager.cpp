#include "engine/tween/tween_manager.h"

#include <algorithm>

namespace engine {

TweenManager::TweenManager(Runtime& runtime) {
    // Found each frame instead of capturing `this`: the runtime frees its
    // services before the steps that would call them.
    runtime.AddStep(FramePhase::Tweens, [](Runtime& rt) {
        if (auto* manager = rt.FindService<TweenManager>()) {
            const Time& time = rt.GetTime();
            manager->Advance(time.DeltaTime(), time.UnscaledDeltaTime());
        }
    });
}

TweenManager::~TweenManager() = default;

void TweenManager::Advance(float scaledDelta, float unscaledDelta) {
    m_advancing = true;
    // By index, with a copy of each pointer: callbacks may add tweens (they
    // join this pass with a step of no time) or kill any tween.
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        std::shared_ptr<detail::TweenCore> tween = m_tweens[i];
        tween->Step(scaledDelta, unscaledDelta);
    }
    m_advancing = false;
    Sweep();
}

void TweenManager::Sweep() {
    std::erase_if(m_tweens, [](const auto& tween) { return tween->killed || tween->nested; });
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& tween) {
        return !tween->killed && !tween->nested && !tween->TargetGone();
    }));
}

std::size_t TweenManager::KillTweensOf(const TweenTarget& target, KillMode mode) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        std::shared_ptr<detail::TweenCore> tween = m_tweens[i];
        if (tween->Controllable() && tween->target.SameAs(target)) {
            tween->Kill(mode);
            ++count;
        }
    }
    if (!m_advancing) {
        Sweep();
    }
    return count;
}

std::size_t TweenManager::KillAll(KillMode mode) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        std::shared_ptr<detail::TweenCore> tween = m_tweens[i];
        if (tween->Controllable()) {
            tween->Kill(mode);
            ++count;
        }
    }
    if (!m_advancing) {
        Sweep();
    }
    return count;
}

Tween TweenManager::Adopt(std::shared_ptr<detail::TweenCore> core) {
    std::weak_ptr<detail::TweenCore> weak = core;
    m_tweens.push_back(std::move(core));
    return Tween(std::move(weak));
}

} // namespace engine
