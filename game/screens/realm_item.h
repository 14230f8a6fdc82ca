#pragma once

#include "engine/math.h"
#include "engine/object.h"
#include "engine/scene_behaviour.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_services/config/level.h"

// One row of the realm panel: the realm's name, and whether the player has
// reached it (a mark, and a bright background instead of the grey mask).
// A realm counts as reached from its first level on, so the current
// realm's row is marked too.
//
// Fields (paths inside the row template): "Tex_Realm" (Text), "Tex_IsBreak"
// (object), "Img_Bg" (Image); "m_maskColor": the background of a realm not
// yet reached.
class RealmItem final : public engine::SceneBehaviour {
public:
    // The row shares the table's realm; rows never change once read.
    void SetData(const cfg::Level& realmLevelData) { m_realmLevelData = &realmLevelData; }
    const cfg::Level* RealmLevelData() const { return m_realmLevelData; }
    // Refreshes the row from the saved level; a row without data shows nothing new.
    void UpdateView();

    void ReadFields(engine::FieldReader& fields) override;

private:
    engine::ObjectRef<engine::Text> Tex_Realm;
    engine::ObjectRef<engine::SceneObject> Tex_IsBreak;
    engine::ObjectRef<engine::Image> Img_Bg;
    engine::Color m_maskColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1};
    const cfg::Level* m_realmLevelData = nullptr;
};
