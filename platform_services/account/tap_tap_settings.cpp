/*
 * Turns the settings asset into a TapTapSettings value: Load finds the document and Read extracts
 * the members. An absent asset gives an empty optional, while errors from reading pass through to
 * the caller.
 */
#include "platform_services/account/tap_tap_settings.h"

#include "engine/settings/settings_assets.h"

std::optional<TapTapSettings> TapTapSettings::Load() {
    std::optional<nlohmann::json> document = engine::SettingsAssets::TryLoad(AssetName);
    if (!document) {
        return std::nullopt;
    }
    return Read(engine::SettingsReader(*document, engine::SettingsAssets::PathOf(AssetName).string()));
}

// RejectUnknown comes last, once all four members have been asked for. Only ServerSecret has a
// default, the empty string.
TapTapSettings TapTapSettings::Read(const engine::SettingsReader& reader) {
    TapTapSettings settings;
    settings.ClientID = reader.String("ClientID");
    settings.ClientToken = reader.String("ClientToken");
    settings.ServerSecret = reader.String("ServerSecret", "");
    settings.ServerURL = reader.String("ServerURL");
    reader.RejectUnknown();
    return settings;
}
