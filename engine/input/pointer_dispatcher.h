#pragma once

#include "engine/input/pointer_event.h"
#include "engine/object.h"

namespace engine {

class Button;
class Runtime;
class ScrollList;

// Turns the frame's pointer events into widget actions: a press on the
// button under the pointer (the nearest button at or above the raycast's
// hit), a click when it is released over that same button, a drag of the
// scroll list under the pointer once it moves past a small threshold (which
// cancels the press, so scrolling never clicks a row), and wheel steps to
// the scroll list under the pointer.
class PointerDispatcher {
public:
    // Reference units the pointer must travel before a press becomes a drag.
    static constexpr float DragThreshold = 16;

    void Handle(Runtime& runtime, const PointerEvent& event);
    // Forgets a press in progress (the pointer left the window, focus lost).
    void Cancel();

    Button* PressedButton() const { return m_pressed.Get(); }
    ScrollList* DraggedList() const { return m_dragging ? m_scroll.Get() : nullptr; }

private:
    ObjectRef<Button> m_pressed;
    ObjectRef<ScrollList> m_scroll;
    Vec2 m_pressPosition;
    Vec2 m_lastPosition;
    bool m_down = false;
    bool m_dragging = false;
};

} // namespace engine
