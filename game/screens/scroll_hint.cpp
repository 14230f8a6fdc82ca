/*
 * Polls a sibling scroll list on every update and sets the alpha of its own graphic and its direct
 * children to match. The objects stay active, so Update keeps running while the sign is invisible.
 */
#include "game/screens/scroll_hint.h"

#include "engine/field_reader.h"
#include "engine/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_list.h"

void ScrollHint::ReadFields(engine::FieldReader& fields) {
    fields.Read("m_listName", m_listName);
}

engine::ScrollList* ScrollHint::List() {
    // Found once: the list is the hint's sibling for the hint's whole life.
    if (m_list.Get() == nullptr) {
        // A missing parent, sibling or ScrollList leaves the reference empty; the sign stays
        // hidden and the search is repeated at the next update.
        engine::SceneObject* parent = GetObject().Parent();
        engine::SceneObject* list = parent != nullptr ? parent->Find(m_listName) : nullptr;
        m_list.Reset(list != nullptr ? list->GetBehaviour<engine::ScrollList>() : nullptr);
    }
    return m_list.Get();
}

void ScrollHint::Start() {
    Update();
}

void ScrollHint::Update() {
    const engine::ScrollList* list = List();
    // Within a pixel of the end counts as the end.
    const bool showing = list != nullptr && list->ScrollOffset() < list->MaxScroll() - 1;
    if (m_applied && showing == m_showing) {
        return;
    }
    m_showing = showing;
    m_applied = true;
    const float alpha = m_showing ? 1.0f : 0.0f;
    if (auto* graphic = GetObject().GetBehaviour<engine::Graphic>()) {
        graphic->SetAlpha(alpha);
    }
    for (std::size_t i = 0; i < GetObject().ChildCount(); ++i) {
        if (auto* graphic = GetObject().Child(i)->GetBehaviour<engine::Graphic>()) {
            graphic->SetAlpha(alpha);
        }
    }
}
