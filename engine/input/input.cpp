/*
 * Collects the frame's pointer events and answers questions about them. Feed records each event
 * and updates the state at once, while Dispatch hands the events to the dispatcher later, in the
 * UiInput phase. Roll clears the per-frame part when the frame number changes.
 */
#include "engine/input/input.h"

#include "engine/input/headless_input.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/ui/ui_tree.h"
#include "engine/render/screen.h"

namespace engine {

Input::Input(Runtime& runtime) : m_runtime(&runtime) {
    runtime.GetService<Screen>();
    runtime.AddStep(FramePhase::UiInput, [this](Runtime& r) {
        // If the backend has already pumped in this frame, this call does nothing.
        if (HeadlessInput* scripted = r.FindService<HeadlessInput>()) {
            scripted->Pump(*this);
        }
        Dispatch();
    });
}

// Called by feeds and queries alike, so whichever comes first in a new frame does the reset. The
// held state and position carry over.
void Input::Roll() const {
    const std::int64_t frame = m_runtime->GetTime().FrameCount();
    if (frame == m_frame) {
        return;
    }
    m_frame = frame;
    m_events.clear();
    m_dispatched = 0;
    m_wentDown = false;
    m_wentUp = false;
    m_wheel = 0;
}

void Input::Feed(const PointerEvent& event) {
    Roll();
    m_events.push_back(event);
    m_position = event.position;
    m_hasPosition = true;
    switch (event.type) {
    case PointerEventType::Down:
        m_held = true;
        m_wentDown = true;
        break;
    case PointerEventType::Up:
        m_held = false;
        // A down and an up in the same frame leave both flags set and the button not held.
        m_wentUp = true;
        break;
    case PointerEventType::Wheel:
        m_wheel += event.wheel;
        break;
    case PointerEventType::Move:
        break;
    }
}

void Input::PointerDown(Vec2 screen) {
    Feed({PointerEventType::Down, screen, 0});
}
void Input::PointerUp(Vec2 screen) {
    Feed({PointerEventType::Up, screen, 0});
}
void Input::PointerMove(Vec2 screen) {
    Feed({PointerEventType::Move, screen, 0});
}
void Input::Wheel(Vec2 screen, float steps) {
    Feed({PointerEventType::Wheel, screen, steps});
}

void Input::PointerLost() {
    // No release is recorded: GetPointerButtonUp does not report a lost pointer.
    m_held = false;
    m_dispatcher.Cancel();
}

void Input::Dispatch() {
    Roll();
    // Without new events the layout pass is skipped.
    if (m_dispatched >= m_events.size()) {
        return;
    }
    Screen& screen = m_runtime->GetService<Screen>();
    UiTree::Layout(m_runtime->GetScenes(), screen.GetViewport());
    // A listener may feed more events (or none); index, never iterate.
    while (m_dispatched < m_events.size()) {
        // Copied, because an event fed by a listener may reallocate the list.
        const PointerEvent event = m_events[m_dispatched++];
        m_dispatcher.Handle(*m_runtime, event);
    }
}

bool Input::GetPointerButtonDown(int button) const {
    Roll();
    return button == 0 && m_wentDown;
}

bool Input::GetPointerButtonUp(int button) const {
    Roll();
    return button == 0 && m_wentUp;
}

bool Input::GetPointerButton(int button) const {
    return button == 0 && m_held;
}

float Input::WheelDelta() const {
    Roll();
    return m_wheel;
}

bool Input::IsPointerOverUi() const {
    // False until the first event, as there is no position to test.
    return m_hasPosition && UiRaycaster::IsOverUi(*m_runtime, m_position);
}

const std::vector<PointerEvent>& Input::FrameEvents() const {
    Roll();
    return m_events;
}

} // namespace engine
