/*
 * Paints one realm row from its table entry and the player's saved level; the fields supply the
 * widgets, and a widget that is absent is skipped.
 */
#include "game/screens/realm_item.h"

#include "engine/field_reader.h"
#include "engine/scene_object.h"
#include "engine/render/field_values.h"
#include "game/state/player_data.h"

void RealmItem::ReadFields(engine::FieldReader& fields) {
    fields.Read("Tex_Realm", Tex_Realm);
    fields.Read("Tex_IsBreak", Tex_IsBreak);
    fields.Read("Img_Bg", Img_Bg);
    engine::ReadColor(fields, "m_maskColor", m_maskColor);
}

void RealmItem::UpdateView() {
    if (m_realmLevelData == nullptr) {
        return;
    }
    if (engine::Text* text = Tex_Realm.Get()) {
        text->SetText(m_realmLevelData->Name + "阶");
    }
    // The comparison is strict: for ID 2 the limit is 20, so level 20 is not enough and level 21
    // is.
    const bool reached = PlayerData::Instance().level > m_realmLevelData->ID * 10;
    if (engine::SceneObject* mark = Tex_IsBreak.Get()) {
        mark->SetActive(reached);
    }
    if (engine::Image* background = Img_Bg.Get()) {
        background->SetColor(reached ? engine::Color{1, 1, 1, 1} : m_maskColor);
    }
}
