#pragma once

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "framework/ui/ui_base.h"
#include "game/screens/build_upgrade_item.h"
#include "game/state/model_events.h"

// The building screen: one row per building of the building table, the
// fixed row of the page for building 0 first, then a row made from the row
// template for every other building in table order, in a scrolling list.
// The rows are made once, at creation, and refresh at every opening and,
// while the page is open, after every change of a building's level.
//
// Template fields: "m_buildUpgradeItemOri" (path of the list content the
// template rows go under), "m_buildUpgradeItemXinfa" (path of the fixed
// row), "m_buildUpgradeItemTemplate" (row template address).
class PageBuild : public UIBase {
public:
    void OnCreate() override;
    void OnOpen() override;
    // Every row, in list order.
    void UpdateView() override;

    // Every row in display order, the fixed row first.
    const std::vector<engine::ObjectRef<BuildUpgradeItem>>& Items() const { return m_buildUpgradeItems; }

    void ReadFields(engine::FieldReader& fields) override;

private:
    void LoadAllBuildUpgradeItems();
    void OnBackButtonClick();
    void OnBuildLevelChanged(void* sender, BuildLevelChangedArgs& e);

    engine::Button* Btn_Back = nullptr;
    engine::ObjectRef<engine::SceneObject> m_buildUpgradeItemOri;
    std::string m_buildUpgradeItemTemplate = "BuildUpgradeItem";
    engine::ObjectRef<BuildUpgradeItem> m_buildUpgradeItemXinfa;
    std::vector<engine::ObjectRef<BuildUpgradeItem>> m_buildUpgradeItems;
};
