#include "game/screens/scroll_hint.h"

#include "engine/field_reader.h"
#include "engine/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_list.h"

void ScrollHint::ReadFields(engine::FieldReader& fields) {
    fields.Read("m_listName", m_listName);
}

engine::ScrollList* ScrollHint::List() const {
    engine::SceneObject* parent = GetObject().Parent();
    engine::SceneObject* list = parent != nullptr ? parent->Find(m_listName) : nullptr;
    return list != nullptr ? list->GetBehaviour<engine::ScrollList>() : nullptr;
}

void ScrollHint::Start() {
    Update();
}

void ScrollHint::Update() {
    const engine::ScrollList* list = List();
    // Within a pixel of the end counts as the end.
    m_showing = list != nullptr && list->ScrollOffset() < list->MaxScroll() - 1;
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
