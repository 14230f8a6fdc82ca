#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/settings/settings_reader.h"

// The advert service's settings, from the built-in settings asset
// "ToponSettings". The ids and the key come from the asset only and are
// never logged or shown; the extra members have defaults.
class ToponSettings {
public:
    static constexpr std::string_view AssetName = "ToponSettings";

    std::string appId;
    std::string appKey;
    // The one rewarded-video placement that is loaded and shown.
    std::string placementId;
    // Free mode: no advert service at all, every request rewarded at once.
    bool isFree = false;
    // Sent with every load as "UserId" and "UserExtraData".
    std::string userId = "test_user_id";
    std::string userExtraData = "test_user_extra_data";
    // The advert SDK's own debug log.
    bool debugLog = true;

    // Nothing when the asset is absent; engine::SettingsError naming the
    // file and the member when it is malformed.
    static std::optional<ToponSettings> Load();
    static ToponSettings Read(const engine::SettingsReader& reader);
};
