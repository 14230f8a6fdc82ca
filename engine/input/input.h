#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/pointer_dispatcher.h"
#include "engine/input/pointer_event.h"
#include "engine/math.h"
#include "engine/runtime.h"

namespace engine {

// The primary pointer for the current frame: position, held, went down or
// up during the frame, wheel. The backend feeds it while it polls events;
// then, at the loop's UiInput phase, scripted input (HeadlessInput) is fed
// and the frame's events are dispatched to the UI (PointerDispatcher), all
// before any behaviour updates. Per-frame flags reset by themselves when a
// new frame begins. Only button 0 (first touch, left mouse button) exists.
class Input final : public RuntimeService {
public:
    explicit Input(Runtime& runtime);

    // Whether pointer button 0 went down during this frame.
    bool GetPointerButtonDown(int button) const;
    bool GetPointerButtonUp(int button) const;
    // Whether it is held now.
    bool GetPointerButton(int button) const;
    // Screen pixels; the last position known.
    Vec2 PointerPosition() const { return m_position; }
    bool HasPointerPosition() const { return m_hasPosition; }
    // Wheel steps this frame, positive away from the user.
    float WheelDelta() const;
    // Whether the pointer is over a UI element (a raycast target).
    bool IsPointerOverUi() const;

    // Feeding, by the backends and by scripted input.
    void PointerDown(Vec2 screen);
    void PointerUp(Vec2 screen);
    void PointerMove(Vec2 screen);
    void Wheel(Vec2 screen, float steps);
    // The pointer left the window or the window lost focus: a press ends without a click.
    void PointerLost();

    const std::vector<PointerEvent>& FrameEvents() const;
    PointerDispatcher& Dispatcher() { return m_dispatcher; }

private:
    void Roll() const;
    void Feed(const PointerEvent& event);
    void Dispatch();

    Runtime* m_runtime;
    PointerDispatcher m_dispatcher;
    mutable std::int64_t m_frame = -1;
    mutable std::vector<PointerEvent> m_events;
    mutable bool m_wentDown = false;
    mutable bool m_wentUp = false;
    mutable float m_wheel = 0;
    mutable std::size_t m_dispatched = 0;
    Vec2 m_position;
    bool m_held = false;
    bool m_hasPosition = false;
};

} // namespace engine
