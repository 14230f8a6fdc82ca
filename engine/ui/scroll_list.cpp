/*
 * Scrolls a content child inside a window by drag, wheel and inertia. Drag and wheel steps change
 * m_offset through SetScrollOffset, Update measures the drag's speed and glides on after release,
 * and ApplyLayout turns the offset into the content's position. The scroll range comes from the
 * two heights ApplyLayout records, so until the first layout it is zero and offsets clamp to 0.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "engine/field_reader.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vertical_layout.h"

namespace engine {

void ScrollList::ReadFields(FieldReader& fields) {
    fields.Read("content", m_content);
    fields.Read("scrollSensitivity", m_sensitivity);
    fields.Read("inertia", m_inertia);
    fields.Read("decelerationRate", m_deceleration);
}

RectTransform* ScrollList::Content() const {
    if (!m_content) {
        if (SceneObject* content = GetObject().Find("Content")) {
            m_content.Reset(content->GetBehaviour<RectTransform>());
        }
    }
    return m_content.Get();
}

float ScrollList::MaxScroll() const {
    return std::max(0.0f, m_contentHeight - m_viewportHeight);
}

void ScrollList::SetScrollOffset(float offset) {
    if (std::isnan(offset)) {
        return;
    }
    const float clamped = std::clamp(offset, 0.0f, MaxScroll());
    // Reaching an end cancels the glide, or the velocity would keep pushing against it.
    if (clamped != offset) {
        m_velocity = 0;
    }
    if (clamped != m_offset) {
        m_offset = clamped;
        GetObject().MarkLayoutDirty();
    }
}

void ScrollList::BeginDrag() {
    m_dragging = true;
    m_velocity = 0;
    m_frameDrag = 0;
}

void ScrollList::DragBy(float upwards) {
    if (!m_dragging) {
        return;
    }
    // Adds up the moves of one frame until Update turns them into a speed.
    m_frameDrag += upwards;
    SetScrollOffset(m_offset + upwards);
}

void ScrollList::EndDrag() {
    m_dragging = false;
}

void ScrollList::Wheel(float steps) {
    m_velocity = 0;
    // Wheel up (positive) brings earlier rows into view.
    SetScrollOffset(m_offset - steps * m_sensitivity);
}

void ScrollList::Update() {
    const float dt = GetRuntime().GetTime().UnscaledDeltaTime();
    // The drag is divided by dt below; on a frame without length m_frameDrag is kept for the next
    // one.
    if (dt <= 0) {
        return;
    }
    // From rest, a drag of 10 units in 0.02 s gives a velocity of 250, and a second such frame
    // 375. Holding still halves it each frame, so a pause before release weakens the flick.
    if (m_dragging) {
        // Smoothed, so one jerky frame does not decide the flick.
        m_velocity = 0.5f * m_velocity + 0.5f * (m_frameDrag / dt);
        m_frameDrag = 0;
        return;
    }
    if (!m_inertia || m_velocity == 0) {
        return;
    }
    SetScrollOffset(m_offset + m_velocity * dt);
    // Raising the rate to the power dt makes the slowdown independent of the frame rate: at 0.135,
    // two frames of 0.5 s keep 0.367 * 0.367 = 0.135 of the speed, as one of 1 s does.
    m_velocity *= std::pow(std::clamp(m_deceleration, 0.0f, 1.0f), dt);
    // The decay alone would only creep towards zero, so a speed below 1 unit per second is ended
    // here.
    if (std::abs(m_velocity) < 1) {
        m_velocity = 0;
    }
}

bool ScrollList::ApplyLayout(const UiNode& node) {
    RectTransform* content = Content();
    m_viewportHeight = node.localSize.y;
    if (content == nullptr) {
        return false;
    }
    if (!content->StretchesX() || content->StretchesY() || content->AnchorMin().y != 1) {
        content->SetAnchors({0, 1}, {1, 1});
    }
    bool resized = false;
    if (VerticalLayout* layout = content->GetObject().GetBehaviour<VerticalLayout>()) {
        // Runs before the height is read, so that the scroll range uses the fitted height.
        resized = layout->Apply(content->Size().y);
    }
    m_contentHeight = content->Size().y;
    // Clamps the present offset again, as the range may have shrunk with the content or the
    // window.
    SetScrollOffset(m_offset);
    // The centre lies half the height below the top anchor, raised by the offset: content 1000
    // high, scrolled by 200, sits at y = -300.
    content->GetObject().SetLocalPosition({0, -m_contentHeight / 2 + m_offset});
    return resized;
}

} // namespace engine
