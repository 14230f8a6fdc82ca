/*
 * Fills the advert settings from their asset: Load finds the document and Read takes the members
 * out of it.
 */
#include "platform_services/adverts/topon_settings.h"

#include "engine/settings/settings_assets.h"

std::optional<ToponSettings> ToponSettings::Load() {
    std::optional<nlohmann::json> document = engine::SettingsAssets::TryLoad(AssetName);
    if (!document) {
        return std::nullopt;
    }
    return Read(engine::SettingsReader(*document, engine::SettingsAssets::PathOf(AssetName).string()));
}

ToponSettings ToponSettings::Read(const engine::SettingsReader& reader) {
    ToponSettings settings;
    settings.appId = reader.String("appId");
    settings.appKey = reader.String("appKey");
    settings.placementId = reader.String("placementId");
    settings.isFree = reader.Bool("isFree");
    // The field's initial value doubles as the fallback, so the defaults are written in the class
    // alone.
    settings.userId = reader.String("userId", settings.userId);
    settings.userExtraData = reader.String("userExtraData", settings.userExtraData);
    settings.debugLog = reader.Bool("debugLog", settings.debugLog);
    reader.RejectUnknown();
    return settings;
}
