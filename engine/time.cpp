#include "engine/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::SetTimeScale(float scale) {
    m_timeScale = std::isnan(scale) || scale < 0 ? 0.0f : scale;
}

void Time::Advance(double unscaledSeconds) {
    double dt = std::clamp(std::isfinite(unscaledSeconds) ? unscaledSeconds : 0.0, 0.0, MaxDeltaTime);
    ++m_frameCount;
    m_unscaledDeltaTime = static_cast<float>(dt);
    m_deltaTime = static_cast<float>(dt * m_timeScale);
    m_unscaledTime += dt;
    m_scaledTime += dt * m_timeScale;
    // Smoothed over a few frames, as a frame-rate readout wants.
    m_smoothDeltaTime =
        m_frameCount == 1 ? m_unscaledDeltaTime : m_smoothDeltaTime + (m_unscaledDeltaTime - m_smoothDeltaTime) * 0.2f;
}

} // namespace engine
