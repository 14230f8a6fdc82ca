#pragma once

namespace engine {

class Runtime;

// The platform under the loop: events and input, drawing, the clock. The
// window backend (SDL) and the headless one implement it; the loop knows
// nothing else of the platform.
class Backend {
public:
    virtual ~Backend() = default;

    // Seconds on a steady clock (real or virtual).
    virtual double Now() = 0;
    // Ends a frame that began at `frameStart`: waits out the rest of
    // `interval` (0: unpaced).
    virtual void Pace(double frameStart, double interval) = 0;
    // The PollInput phase: drain platform events, update input, note a quit request.
    virtual void PollEvents(Runtime&) {}
    // The Draw phase.
    virtual void Draw(Runtime&) {}
    // Called once when the loop shuts down, before the scenes are destroyed.
    virtual void Shutdown(Runtime&) {}
};

// A virtual clock that advances by whole frames, as fast as the machine
// runs: tests and the headless mode use it, never sleeping.
class VirtualClockBackend : public Backend {
public:
    // The frame length used when the loop is unpaced.
    static constexpr double UnpacedFrame = 1.0 / 60.0;

    double Now() override { return m_now; }
    void Pace(double frameStart, double interval) override {
        m_now = frameStart + (interval > 0 ? interval : UnpacedFrame);
    }

private:
    double m_now = 0;
};

// A real steady clock without a window: the loop sleeps to its frame rate.
class RealtimeBackend : public Backend {
public:
    double Now() override;
    void Pace(double frameStart, double interval) override;
};

} // namespace engine
