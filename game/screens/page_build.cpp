#include "game/screens/page_build.h"

#include <memory>

#include "engine/assets/template_asset.h"
#include "engine/field_reader.h"
#include "framework/log.h"
#include "framework/resource/resource_component.h"
#include "framework/ui/ui_component.h"
#include "game_services/config/tables.h"
#include "game_services/data_component.h"
#include "game_services/game_entry.h"

void PageBuild::ReadFields(engine::FieldReader& fields) {
    UIBase::ReadFields(fields);
    fields.Read("m_buildUpgradeItemOri", m_buildUpgradeItemOri);
    fields.Read("m_buildUpgradeItemTemplate", m_buildUpgradeItemTemplate);
    fields.Read("m_buildUpgradeItemXinfa", m_buildUpgradeItemXinfa);
}

void PageBuild::OnCreate() {
    Btn_Back = Bind<engine::Button>("Btn_Back");
    Btn_Back->OnClick().AddListener([] {
        if (GameEntry::HasUI()) {
            GameEntry::UI().CloseUI<PageBuild>();
        }
    });
    LoadAllBuildUpgradeItems();
}

void PageBuild::LoadAllBuildUpgradeItems() {
    const cfg::Tables* tables = GameEntry::Data().TableMaps();
    if (tables == nullptr) {
        Log::Error("PageBuild: the tables are not loaded; the page stays empty");
        return;
    }
    const auto& buildings = tables->TBBuild.DataList();
    BuildUpgradeItem* fixed = m_buildUpgradeItemXinfa.Get();
    if (fixed == nullptr) {
        Log::Error("PageBuild: m_buildUpgradeItemXinfa is not set; building 0 has no row");
    } else {
        fixed->SetData(tables->TBBuild.Get(0));
        m_buildUpgradeItems.emplace_back(fixed);
    }
    engine::SceneObject* parent = m_buildUpgradeItemOri.Get();
    if (parent == nullptr) {
        Log::Error("PageBuild: m_buildUpgradeItemOri is not set; only building 0 is listed");
        return;
    }
    std::shared_ptr<engine::TemplateAsset> rowTemplate;
    try {
        rowTemplate = GameEntry::Res().LoadAsset<engine::TemplateAsset>(m_buildUpgradeItemTemplate);
    } catch (const std::exception& e) {
        Log::Error("PageBuild: row template '" + m_buildUpgradeItemTemplate + "' cannot be loaded: " + e.what());
        return;
    }
    // The table keeps building 0 first; it has the fixed row.
    for (std::size_t i = 1; rowTemplate && i < buildings.size(); ++i) {
        engine::SceneObject& copy = rowTemplate->Instantiate(*parent);
        BuildUpgradeItem* row = copy.GetBehaviour<BuildUpgradeItem>();
        if (row == nullptr) {
            Log::Error("PageBuild: template '" + m_buildUpgradeItemTemplate + "' has no BuildUpgradeItem on its root");
            copy.Destroy();
            return;
        }
        row->SetData(buildings[i]);
        m_buildUpgradeItems.emplace_back(row);
    }
}

void PageBuild::OnOpen() {
    UIBase::OnOpen();
    UpdateView();
}

void PageBuild::UpdateView() {
    UIBase::UpdateView();
    for (const engine::ObjectRef<BuildUpgradeItem>& item : m_buildUpgradeItems) {
        if (BuildUpgradeItem* row = item.Get()) {
            row->UpdateView();
        }
    }
}
