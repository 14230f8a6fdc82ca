#include "game_services/data_component.h"

#include "engine/assets/text_asset.h"
#include "framework/log.h"
#include "framework/resource/resource_component.h"
#include "game_services/config/table_key_errors.h"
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
    // Taps and idle time pay by building 0; without it the game would run
    // on paying nothing.
    if (tables->TBBuild.GetOrDefault(0) == nullptr) {
        cfg::MissingKeyError error = cfg::MissingKeyError::ForRow(std::string(cfg::TBBuild::Address), 0);
        Log::Error(std::string(error.what()) + ": taps and idle time would pay nothing");
        throw error;
    }
    m_TableMaps = std::move(tables);
}

} // namespace TamsuFramework::Runtime::Component
