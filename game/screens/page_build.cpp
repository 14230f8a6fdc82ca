#include "game/screens/page_build.h"

#include <span>

#include "engine/field_reader.h"
#include "framework/log.h"
#include "framework/ui/row_list.h"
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
    AddClickListener(*Btn_Back, &PageBuild::OnBackButtonClick);
    LoadAllBuildUpgradeItems();
}

void PageBuild::OnBackButtonClick() {
    GameEntry::UI().CloseUI<PageBuild>();
}

void PageBuild::LoadAllBuildUpgradeItems() {
    const cfg::Tables* tables = GameEntry::Data().TableMaps();
    if (tables == nullptr) {
        Log::Error("PageBuild: the tables are not loaded; the page stays empty");
        return;
    }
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
    // The table keeps building 0 first; it has the fixed row.
    const auto& buildings = tables->TBBuild.DataList();
    const std::span<const cfg::Build> others =
        buildings.empty() ? std::span<const cfg::Build>() : std::span<const cfg::Build>(buildings).subspan(1);
    for (engine::ObjectRef<BuildUpgradeItem>&row : TamsuFramework::UI::FillRowList<BuildUpgradeItem>(
             *parent, m_buildUpgradeItemTemplate, others,
             [](BuildUpgradeItem&item, const cfg::Build&building) { item.SetData(building); }, "PageBuild")) {
        m_buildUpgradeItems.push_back(std::move(row));
    }
}

void PageBuild::OnOpen() {
    UIBase::OnOpen();
    SubscribeWhileOpen<&PageBuild::OnBuildLevelChanged>();
    UpdateView();
}

void PageBuild::OnBuildLevelChanged(void*, BuildLevelChangedArgs&) {
    // After an upgrade every row follows: the costs, and the locks of the others.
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
