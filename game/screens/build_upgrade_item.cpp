/*
 * Fills one row of the building list from a config row and the saved levels, and handles its
 * upgrade button. SetData stores the config row, sets the name and starts the logo load;
 * UpdateView works out what depends on the player's or the building's level. SetData has to come
 * first, since UpdateView does nothing without a config row. A press goes to build_rules::Upgrade,
 * and the row does not refresh itself afterwards.
 */
#include "game/screens/build_upgrade_item.h"

#include <memory>

#include <fmt/format.h>

#include "engine/field_reader.h"
#include "engine/render/sprite.h"
#include "engine/scene_object.h"
#include "engine/task.h"
#include "framework/log.h"
#include "framework/resource/resource_component.h"
#include "framework/ui/bound_click.h"
#include "framework/utility/int_extension.h"
#include "framework/ui/ui_base.h"
#include "game/state/build_data.h"
#include "game/state/build_rules.h"
#include "game/state/player_data.h"
#include "game_services/config/tables.h"
#include "game_services/data_component.h"
#include "game_services/game_entry.h"

namespace {

// The logo goes to the image the row had when the load began; a row that
// is gone by then takes nothing.
engine::Task<void> LoadLogo(engine::ObjectRef<engine::Image> image, std::string address, std::string building) {
    // The parameters are taken by value because the load can outlive the call: SetData builds the
    // building text as a temporary, which is gone by the time the sprite arrives.
    std::shared_ptr<engine::Sprite> sprite;
    try {
        sprite = co_await GameEntry::Res().LoadAssetAsync<engine::Sprite>(address, false);
    } catch (const std::exception& e) {
        Log::Error("BuildUpgradeItem: the logo '" + address + "' of " + building + " cannot be loaded: " + e.what());
        co_return;
    }
    // A load can also end without an exception and without a sprite; stopping here keeps whatever
    // image the row already shows.
    if (!sprite) {
        Log::Error("BuildUpgradeItem: no logo at the address '" + address + "' for " + building);
        co_return;
    }
    if (engine::Image* logo = image.Get()) {
        logo->SetSprite(std::move(sprite));
    }
}

template <class W> void SetText(const engine::ObjectRef<W>& widget, std::string text) {
    // A reference that yields null is skipped, so a row lacking one text still fills in the
    // others.
    if (W* w = widget.Get()) {
        w->SetText(std::move(text));
    }
}

} // namespace

void BuildUpgradeItem::ReadFields(engine::FieldReader& fields) {
    fields.Read("Tex_Name", Tex_Name);
    fields.Read("Tex_NeedXiuwei", Tex_NeedXiuwei);
    fields.Read("Tex_NeedRealy", Tex_NeedRealy);
    fields.Read("Tex_IncreaseXiuwei", Tex_IncreaseXiuwei);
    fields.Read("Tex_Number", Tex_Number);
    fields.Read("Img_Logo", Img_Logo);
    fields.Read("Img_Mask", Img_Mask);
    fields.Read("Btn_Upgrade", Btn_Upgrade);
}

void BuildUpgradeItem::Wake() {
    engine::Button* button = Btn_Upgrade.Get();
    if (button == nullptr) {
        Log::Error("BuildUpgradeItem '" + GetObject().Name() + "': no Btn_Upgrade; the row cannot upgrade");
        return;
    }
    TamsuFramework::UI::AddBoundClickListener(*button, *this, &BuildUpgradeItem::OnUpgradeButtonClick);
}

void BuildUpgradeItem::SetData(const cfg::Build& buildItemData) {
    // Keeps a pointer, not a copy, so the config row must outlive this item.
    m_buildItemData = &buildItemData;
    SetText(Tex_Name, buildItemData.Name);
    LoadLogo(Img_Logo, buildItemData.Logo, "building " + std::to_string(buildItemData.ID)).Forget();
}

void BuildUpgradeItem::UpdateView() {
    const cfg::Build* row = m_buildItemData;
    if (row == nullptr) {
        return;
    }
    const int level = BuildData::Instance().buildMap.Level(row->ID);
    if (engine::Image* mask = Img_Mask.Get()) {
        mask->GetObject().SetActive(build_rules::IsLocked(PlayerData::Instance().level, row->NeedRealm));
    }
    const std::int64_t cost = build_rules::UpgradeCost(row->NeedBase, level);
    const cfg::Tables* tables = GameEntry::Data().TableMaps();
    // Absent tables and an unknown realm both end as null here. The realm text then stays as it
    // was, while the cost, gain and level below are still written.
    const cfg::Level* realm = tables != nullptr ? tables->TBLevel.GetOrDefault(row->NeedRealm) : nullptr;
    if (realm != nullptr) {
        SetText(Tex_NeedRealy, "需要境界：" + realm->Name + "期");
    } else {
        Log::Error("BuildUpgradeItem: tblevel has no realm " + std::to_string(row->NeedRealm) + " for building " +
                   std::to_string(row->ID));
    }
    SetText(Tex_NeedXiuwei, "耗费修为：" + IntExtension::ToCurrency(cost));
    SetText(Tex_IncreaseXiuwei,
            fmt::format("升级后每秒修为：{0}", build_rules::XiuweiAfterUpgrade(row->GetXiuwei, level)));
    // The label and the level stand on two lines: at level 3 the second line reads 3.
    SetText(Tex_Number, fmt::format("数量\n{0}", level));
}

void BuildUpgradeItem::OnUpgradeButtonClick() {
    // The listener is added in Wake, which does not depend on SetData, so a press without a config
    // row has to stop before the dereference below.
    if (m_buildItemData == nullptr) {
        return;
    }
    // The page hears of the new level and refreshes every row.
    if (build_rules::Upgrade(*m_buildItemData) == build_rules::UpgradeResult::NotEnoughPoints) {
        // A shortage of points is the one result answered here; with any other the button handler
        // shows nothing itself.
        UIBase::ShowToast("修为不足，无法升级!");
    }
}
