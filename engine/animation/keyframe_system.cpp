#include "engine/animation/keyframe_system.h"

#include <algorithm>

#include "engine/animation/keyframe_animation.h"

namespace engine {

KeyframeSystem::KeyframeSystem(Runtime& runtime) {
    // Found each frame instead of capturing `this`: the runtime frees its
    // services before the steps that would call them.
    runtime.AddStep(FramePhase::Keyframes, [](Runtime& rt) {
        if (auto* system = rt.FindService<KeyframeSystem>()) {
            system->Advance(rt.GetTime().DeltaTime());
        }
    });
}

void KeyframeSystem::Add(KeyframeAnimation& animation) {
    m_animations.emplace_back(&animation);
}

void KeyframeSystem::Advance(double seconds) {
    std::erase_if(m_animations, [](const ObjectRef<KeyframeAnimation>& ref) { return ref.Get() == nullptr; });
    // By index up to the count at the start: a complete listener may wake
    // new animations (which may move the list), and those start next frame.
    const std::size_t count = m_animations.size();
    for (std::size_t i = 0; i < count; ++i) {
        KeyframeAnimation* animation = m_animations[i].Get();
        if (animation != nullptr && animation->IsActiveAndEnabled()) {
            animation->Advance(seconds);
        }
    }
}

} // namespace engine
