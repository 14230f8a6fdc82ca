#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/settings/settings_reader.h"

// The account service's settings, from the built-in settings asset
// "TapTapSettings". Its values come from the asset only; they are secrets
// or close to it, so nothing logs or shows them.
class TapTapSettings {
public:
    static constexpr std::string_view AssetName = "TapTapSettings";

    // Also the anti-addiction kit's game id.
    std::string ClientID;
    std::string ClientToken;
    // Read by nothing; may be left out of the asset.
    std::string ServerSecret;
    std::string ServerURL;

    // Nothing when the asset is absent; engine::SettingsError naming the
    // file and the member when it is malformed.
    static std::optional<TapTapSettings> Load();
    static TapTapSettings Read(const engine::SettingsReader& reader);
};
