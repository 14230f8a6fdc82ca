#include "engine/ui/button.h"

#include "engine/field_reader.h"
#include "engine/scene_object.h"
#include "engine/render/field_values.h"
#include "engine/ui/graphic.h"

namespace engine {

void Button::ReadFields(FieldReader& fields) {
    fields.Read("interactable", m_interactable);
    fields.Read("targetGraphic", m_target);
    ReadColor(fields, "normalColor", m_normalColor);
    ReadColor(fields, "pressedColor", m_pressedColor);
    ReadColor(fields, "disabledColor", m_disabledColor);
}

void Button::Wake() {
    RefreshTint();
}

void Button::Update() {
    RefreshTint();
}

void Button::SetInteractable(bool interactable) {
    m_interactable = interactable;
    if (!interactable && m_pressed) {
        EndPress(PressEnd::Cancel);
    }
    RefreshTint();
}

void Button::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* old = m_target.Get(); old != nullptr && old != graphic) {
        old->SetStateTint({1, 1, 1, 1});
    }
    m_target.Reset(graphic);
    RefreshTint();
}

void Button::BeginPress() {
    if (!m_interactable) {
        return;
    }
    m_pressListeners = m_onClick.Snapshot();
    m_pressed = true;
    m_pointerInside = true;
    RefreshTint();
}

void Button::SetPointerInside(bool inside) {
    m_pointerInside = inside;
    RefreshTint();
}

void Button::EndPress(PressEnd end) {
    if (!m_pressed) {
        return;
    }
    m_pressed = false;
    std::vector<ClickEvent::Listener> listeners = std::move(m_pressListeners);
    m_pressListeners.clear();
    RefreshTint();
    if (end == PressEnd::Click && m_interactable) {
        ClickEvent::Run(listeners, GetObject().Path());
    }
}

void Button::Click() {
    if (m_interactable) {
        m_onClick.Invoke(GetObject().Path());
    }
}

void Button::RefreshTint() {
    if (!m_target) {
        // The graphic may be added after the button.
        m_target.Reset(GetObject().GetBehaviour<Graphic>());
    }
    Graphic* target = m_target.Get();
    if (target == nullptr) {
        return;
    }
    target->SetStateTint(!m_interactable                ? m_disabledColor
                         : m_pressed && m_pointerInside ? m_pressedColor
                                                        : m_normalColor);
}

} // namespace engine
