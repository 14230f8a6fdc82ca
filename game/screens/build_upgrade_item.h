#pragma once

#include <string>

#include "engine/object.h"
#include "engine/scene_behaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_services/config/build.h"

// One row of the building screen: a building's name, logo and level, the
// realm it needs, the cost of its next level and its per-second figure
// after it, with the upgrade button. While the building is locked the mask
// lies over the upgrade button and takes its presses.
//
// Fields (paths inside the row): "Tex_Name", "Tex_NeedXiuwei",
// "Tex_NeedRealy", "Tex_IncreaseXiuwei", "Tex_Number" (Text); "Img_Logo",
// "Img_Mask" (Image); "Btn_Upgrade" (Button).
class BuildUpgradeItem final : public engine::SceneBehaviour {
public:
    // Keeps the table's row for the row's whole life and shows its name at
    // once; the logo arrives later. A logo that cannot be loaded is logged
    // and the row stays usable without it.
    void SetData(const cfg::Build& buildItemData);
    const cfg::Build* BuildItemData() const { return m_buildItemData; }
    // Rebuilds the texts and the lock from the saved state. A row without
    // data, or whose realm the table lacks, logs and shows what it can.
    void UpdateView();

    void ReadFields(engine::FieldReader& fields) override;

protected:
    void Wake() override;

private:
    void OnUpgradeButtonClick();

    engine::ObjectRef<engine::Text> Tex_Name;
    engine::ObjectRef<engine::Text> Tex_NeedXiuwei;
    engine::ObjectRef<engine::Text> Tex_NeedRealy;
    engine::ObjectRef<engine::Text> Tex_IncreaseXiuwei;
    engine::ObjectRef<engine::Text> Tex_Number;
    engine::ObjectRef<engine::Image> Img_Logo;
    engine::ObjectRef<engine::Image> Img_Mask;
    engine::ObjectRef<engine::Button> Btn_Upgrade;
    const cfg::Build* m_buildItemData = nullptr;
};
