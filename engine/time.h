#pragma once

#include <cstdint>

namespace engine {

// Frame time of the main loop. Clocks are double seconds (a float clock
// makes long waits resume a frame late); per-frame durations are floats.
class Time {
public:
    // Longest frame the game sees; a stall (window drag, breakpoint) beyond
    // it is not handed to gameplay in one piece.
    static constexpr double MaxDeltaTime = 1.0 / 3.0;

    float DeltaTime() const { return m_deltaTime; }
    float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
    float SmoothDeltaTime() const { return m_smoothDeltaTime; }
    double ScaledTime() const { return m_scaledTime; }
    double UnscaledTime() const { return m_unscaledTime; }
    std::int64_t FrameCount() const { return m_frameCount; }

    float TimeScale() const { return m_timeScale; }
    // A negative or NaN scale is clamped to 0 (paused).
    void SetTimeScale(float scale);

    // Starts a frame that lasted `unscaledSeconds` of real (or virtual) time.
    void Advance(double unscaledSeconds);

private:
    float m_deltaTime = 0;
    float m_unscaledDeltaTime = 0;
    float m_smoothDeltaTime = 0;
    double m_scaledTime = 0;
    double m_unscaledTime = 0;
    std::int64_t m_frameCount = 0;
    float m_timeScale = 1;
};

} // namespace engine
