/*
 * Turns pointer events into button and scroll list actions. A Down remembers up to two targets,
 * the nearest enabled button and the nearest enabled list above the hit object; later Move and Up
 * events go to those rather than to whatever is then under the pointer. Both are weak references,
 * so a target destroyed during a press reads as null and is skipped.
 */
#include "engine/input/pointer_dispatcher.h"

#include "engine/render/screen.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/ui_raycaster.h"

namespace engine {
namespace {

// Disabled handlers are passed over and the search goes on towards the root, so an enabled one
// higher up can still answer. Null in gives null out.
template <class T> T* HandlerAbove(SceneObject* object) {
    for (SceneObject* o = object; o != nullptr; o = o->Parent()) {
        if (T* handler = o->GetBehaviour<T>(); handler != nullptr && handler->Enabled()) {
            return handler;
        }
    }
    return nullptr;
}

} // namespace

// EndDrag is sent only if BeginDrag was, which m_dragging records. With no press in progress this
// does nothing.
void PointerDispatcher::Cancel() {
    if (Button* button = m_pressed.Get()) {
        button->EndPress(PressEnd::Cancel);
    }
    if (ScrollList* scroll = m_scroll.Get(); scroll != nullptr && m_dragging) {
        scroll->EndDrag();
    }
    m_pressed.Reset();
    m_scroll.Reset();
    m_down = false;
    m_dragging = false;
}

void PointerDispatcher::Handle(Runtime& runtime, const PointerEvent& event) {
    const Viewport viewport = runtime.GetService<Screen>().GetViewport();
    // The scale divides pixel distances below, so a zero scale is replaced by 1.
    const float scale = viewport.Scale() > 0 ? viewport.Scale() : 1;
    switch (event.type) {
    case PointerEventType::Down: {
        // A Down may arrive without the Up of the press before it; that press ends here without a
        // click. Cancel also clears m_down, so it has to run before m_down is set.
        Cancel();
        m_down = true;
        m_pressPosition = event.position;
        m_lastPosition = event.position;
        std::optional<UiHit> hit = UiRaycaster::Raycast(runtime.GetScenes(), viewport, event.position);
        if (!hit) {
            return;
        }
        m_scroll.Reset(HandlerAbove<ScrollList>(hit->object));
        Button* button = HandlerAbove<Button>(hit->object);
        if (button != nullptr && hit->interactable && button->IsInteractable()) {
            m_pressed.Reset(button);
            button->BeginPress();
        }
        return;
    }
    case PointerEventType::Move: {
        if (!m_down) {
            return;
        }
        const Vec2 delta = event.position - m_lastPosition;
        m_lastPosition = event.position;
        ScrollList* scroll = m_scroll.Get();
        // The threshold is in reference units: at scale 2, 32 pixels of travel give 16 and are
        // still a press, 33 give 16.5 and start the drag.
        if (scroll != nullptr && !m_dragging && (event.position - m_pressPosition).Length() / scale > DragThreshold) {
            m_dragging = true;
            if (Button* button = m_pressed.Get()) {
                button->EndPress(PressEnd::Cancel);
            }
            // With the button forgotten, the coming Up can only end the drag.
            m_pressed.Reset();
            scroll->BeginDrag();
            // The movement so far counts, so the content does not lag the finger.
            scroll->DragBy((m_pressPosition.y - event.position.y) / scale);
            return;
        }
        if (m_dragging && scroll != nullptr) {
            // Screen Y grows downwards; a finger moving up scrolls the content up.
            scroll->DragBy(-delta.y / scale);
            return;
        }
        if (Button* button = m_pressed.Get()) {
            std::optional<UiHit> hit = UiRaycaster::Raycast(runtime.GetScenes(), viewport, event.position);
            button->SetPointerInside(hit && HandlerAbove<Button>(hit->object) == button);
        }
        return;
    }
    case PointerEventType::Up: {
        m_lastPosition = event.position;
        if (m_dragging) {
            if (ScrollList* scroll = m_scroll.Get()) {
                scroll->EndDrag();
            }
        } else if (Button* button = m_pressed.Get()) {
            std::optional<UiHit> hit = UiRaycaster::Raycast(runtime.GetScenes(), viewport, event.position);
            // A click needs the button found at release to be the one pressed, and the hit to be
            // interactable still.
            const bool over = hit && hit->interactable && HandlerAbove<Button>(hit->object) == button;
            button->EndPress(over ? PressEnd::Click : PressEnd::Cancel);
        }
        m_pressed.Reset();
        m_scroll.Reset();
        m_down = false;
        m_dragging = false;
        return;
    }
    case PointerEventType::Wheel: {
        std::optional<UiHit> hit = UiRaycaster::Raycast(runtime.GetScenes(), viewport, event.position);
        if (hit) {
            if (ScrollList* scroll = HandlerAbove<ScrollList>(hit->object)) {
                scroll->Wheel(event.wheel);
            }
        }
        return;
    }
    }
}

} // namespace engine
