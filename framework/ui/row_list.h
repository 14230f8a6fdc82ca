#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/assets/template_asset.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "framework/type_names.h"

namespace TamsuFramework::UI {

// The template at `address`, loaded through the resource component; logs
// (naming `owner` and the address) and gives null when it cannot be had.
std::shared_ptr<engine::TemplateAsset> LoadTemplate(const std::string& address, std::string_view owner);
void LogRowTemplateWithoutRow(std::string_view owner, std::string_view address, std::string_view rowType);

// Fills `content` (a scroll list's content object, which lays its children
// out) with one row per item of `items`, in order: a copy of the template at
// `rowTemplate`, whose Row behaviour (on the copy's root) gets
// `setUp(row, item)`. Gives the rows made, in item order. A template that
// cannot be loaded, or whose root has no Row, is logged and ends the
// filling there (the foreign copy is destroyed again):
//     m_realmItemList = FillRowList<RealmItem>(*content, m_realmItemTemplate, tables->TBLevel.DataList(),
//         [](RealmItem& row, const cfg::Level& level) { row.SetData(level); row.UpdateView(); }, "PageMain");
template <class Row, class Items, class SetUp>
std::vector<engine::ObjectRef<Row>> FillRowList(engine::SceneObject& content, const std::string& rowTemplate,
                                                const Items& items, SetUp&& setUp, std::string_view owner) {
    std::vector<engine::ObjectRef<Row>> rows;
    std::shared_ptr<engine::TemplateAsset> asset = LoadTemplate(rowTemplate, owner);
    if (!asset) {
        return rows;
    }
    for (const auto& item : items) {
        engine::SceneObject& copy = asset->Instantiate(content);
        Row* row = copy.GetBehaviour<Row>();
        if (row == nullptr) {
            copy.Destroy();
            LogRowTemplateWithoutRow(owner, rowTemplate, ShortTypeName(typeid(Row)));
            break;
        }
        setUp(*row, item);
        rows.emplace_back(row);
    }
    return rows;
}

} // namespace TamsuFramework::UI
