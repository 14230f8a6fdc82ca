#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/runtime.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_target.h"

namespace engine {

// Runs the tweens of one runtime: every tween and sequence that plays on its
// own is stepped once per frame at the loop's Tweens phase, on scaled or
// unscaled frame time as it asks. It owns them until they are killed; a
// killed tween is freed at the end of the step it was found in, never while
// one of its callbacks runs. Main thread only.
class TweenManager final : public RuntimeService {
public:
    explicit TweenManager(Runtime& runtime);
    ~TweenManager() override;

    static TweenManager& Of(Runtime& runtime) { return runtime.GetService<TweenManager>(); }

    // The ease of new tweens that set none (sequences are linear).
    Ease DefaultEase() const { return m_defaultEase; }
    void SetDefaultEase(Ease ease) { m_defaultEase = ease; }

    // One step of every tween; the loop's Tweens phase calls it.
    void Advance(float scaledDelta, float unscaledDelta);

    // Tweens and sequences running on their own (not killed, not nested).
    std::size_t ActiveCount() const;
    // Kills every tween of that target; returns how many.
    std::size_t KillTweensOf(const TweenTarget& target, KillMode mode = KillMode::Stop);
    std::size_t KillAll(KillMode mode = KillMode::Stop);

    // Takes a new tween over; the factories call it.
    Tween Adopt(std::shared_ptr<detail::TweenCore> core);

private:
    void Sweep();

    std::vector<std::shared_ptr<detail::TweenCore>> m_tweens;
    Ease m_defaultEase = Ease::OutQuad;
    bool m_advancing = false;
};

} // namespace engine
