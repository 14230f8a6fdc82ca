#include "engine/tween/tween.h"

namespace engine {

std::shared_ptr<detail::TweenCore> Tween::Lock() const {
    auto core = m_core.lock();
    if (core == nullptr || core->killed) {
        return nullptr;
    }
    return core;
}

detail::TweenCore* Tween::Core() const {
    return Lock().get();
}

bool Tween::IsActive() const {
    auto core = Lock();
    return core != nullptr && !core->TargetGone();
}

bool Tween::IsPlaying() const {
    auto core = Lock();
    return core != nullptr && !core->TargetGone() && core->playing;
}

bool Tween::IsComplete() const {
    auto core = Lock();
    return core != nullptr && core->AtEnd();
}

float Tween::Duration() const {
    auto core = Lock();
    return core != nullptr ? static_cast<float>(core->Duration()) : 0.0f;
}

float Tween::Elapsed() const {
    auto core = Lock();
    return core != nullptr ? static_cast<float>(core->position) : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto core = Lock()) {
        core->ease = ease;
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto core = Lock()) {
        core->autoKill = autoKill;
    }
    return *this;
}

Tween& Tween::SetClock(TweenClock clock) {
    if (auto core = Lock()) {
        core->clock = clock;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto core = Lock()) {
        core->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::From() {
    if (auto core = Lock(); core != nullptr && !core->TargetGone()) {
        core->MakeFrom();
    }
    return *this;
}

Tween& Tween::Play() {
    if (auto core = Lock()) {
        core->Play();
    }
    return *this;
}

Tween& Tween::Pause() {
    if (auto core = Lock(); core != nullptr && !core->nested) {
        core->Pause();
    }
    return *this;
}

Tween& Tween::PlayForward() {
    if (auto core = Lock()) {
        core->PlayForward();
    }
    return *this;
}

Tween& Tween::PlayBackwards() {
    if (auto core = Lock()) {
        core->PlayBackwards();
    }
    return *this;
}

Tween& Tween::Restart() {
    if (auto core = Lock()) {
        core->Restart();
    }
    return *this;
}

Tween& Tween::Rewind() {
    if (auto core = Lock()) {
        core->RewindAndPause();
    }
    return *this;
}

Tween& Tween::Complete() {
    if (auto core = Lock()) {
        core->Complete();
    }
    return *this;
}

void Tween::Kill(KillMode mode) {
    if (auto core = Lock()) {
        core->Kill(mode);
    }
}

} // namespace engine
