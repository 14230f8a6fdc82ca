#include "game_services/data_component.h"

#include "engine/assets/text_asset.h"
#include "framework/log.h"
#include "framework/resource/resource_component.h"
#include "game_services/game_entry.h"

namespace TamsuFramework::Runtime::Component {

engine::Task<void> DataComponent::ReadData() {
    std::map<std::string, std::shared_ptr<engine::TextAsset>> assets =
        co_await ::GameEntry::Res().LoadAssetWithAsyncTag<engine::TextAsset>("data");
    cfg::TableTexts texts;
    for (const auto& [address, asset] : assets) {
        if (asset) {
            texts.emplace(address, asset->Text());
        }
    }
    // Built into a local first, so a failed table never becomes visible.
    std::unique_ptr<cfg::Tables> tables =
        cfg::Tables::FromTexts(texts, [](const std::string& line) { Log::Error(line); });
    if (tables->TBBuild.GetOrDefault(0) == nullptr) {
        Log::Error("table 'tbbuild' has no row 0: taps and idle time will pay nothing");
    }
    m_TableMaps = std::move(tables);
}

} // namespace TamsuFramework::Runtime::Component
