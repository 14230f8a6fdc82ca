#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/scene_behaviour.h"
#include "engine/ui/click_event.h"

namespace engine {

class Graphic;

enum class PressEnd { Click, Cancel };

// A clickable widget. A press on it takes a copy of its click listeners;
// releasing the pointer over the same button runs that copy (a click), so a
// listener added by a click, or during the press, runs from the next click
// on. While pressed with the pointer over it, its target graphic (the
// graphic on its object unless the template names another) shows the
// pressed tint; when not interactable it shows the disabled tint and
// ignores presses, while still catching them so they do not fall through.
//
// Fields: "interactable": bool; "targetGraphic": object path;
// "normalColor", "pressedColor", "disabledColor".
class Button final : public SceneBehaviour {
public:
    ClickEvent& OnClick() { return m_onClick; }

    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    Graphic* TargetGraphic() const { return m_target.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    bool IsPressed() const { return m_pressed; }

    // Pointer steps, called by the pointer dispatcher.
    void BeginPress();
    void SetPointerInside(bool inside);
    void EndPress(PressEnd end);

    // Runs the listeners now, as a click would (for code and tests).
    void Click();

    void ReadFields(FieldReader& fields) override;

protected:
    void Wake() override;
    void Update() override;

private:
    void RefreshTint();

    ClickEvent m_onClick;
    std::vector<ClickEvent::Listener> m_pressListeners;
    ObjectRef<Graphic> m_target;
    Color m_normalColor{1, 1, 1, 1};
    Color m_pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color m_disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
    bool m_interactable = true;
    bool m_pressed = false;
    bool m_pointerInside = false;
};

} // namespace engine
