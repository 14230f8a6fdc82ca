#pragma once

#include "engine/object.h"
#include "engine/scene_behaviour.h"
#include "engine/ui/ui_node.h"

namespace engine {

class RectTransform;

// A vertical list: its rectangle is a window onto a taller content child,
// which scrolls by dragging and by the mouse wheel, keeps moving a little
// after a flick, and is clipped to the window (drawing and raycast alike).
// The content is pinned to the window's top and spans its width; its
// height is its rectangle's (a VerticalLayout on it fits it to the rows).
// The offset is how far the content has moved up, 0 at the top, never past
// the end.
//
// Fields: "content": object path (default: the child "Content");
// "scrollSensitivity": reference units per wheel step; "inertia": bool;
// "decelerationRate": fraction of the speed kept after a second.
class ScrollList final : public SceneBehaviour {
public:
    // Found by name on first use when the template names none.
    RectTransform* Content() const;
    float ScrollOffset() const { return m_offset; }
    // Clamped to 0..MaxScroll().
    void SetScrollOffset(float offset);
    float MaxScroll() const;
    void ScrollToTop() { SetScrollOffset(0); }
    void ScrollToBottom() { SetScrollOffset(MaxScroll()); }
    float Velocity() const { return m_velocity; }
    bool HasInertia() const { return m_inertia; }
    void SetInertia(bool inertia) {
        m_inertia = inertia;
        m_velocity = 0;
    }

    // Pointer steps, called by the pointer dispatcher; distances in reference units.
    void BeginDrag();
    void DragBy(float upwards);
    void EndDrag();
    bool IsDragging() const { return m_dragging; }
    void Wheel(float steps);

    // Pins and moves the content; the layout pass calls it. True when the
    // content's fitted height changed.
    bool ApplyLayout(const UiNode& node);

    void ReadFields(FieldReader& fields) override;

protected:
    void Update() override;

private:
    mutable ObjectRef<RectTransform> m_content;
    float m_sensitivity = 80;
    float m_deceleration = 0.135f;
    float m_offset = 0;
    float m_viewportHeight = 0;
    float m_contentHeight = 0;
    float m_velocity = 0;
    float m_frameDrag = 0;
    bool m_inertia = true;
    bool m_dragging = false;
};

} // namespace engine
