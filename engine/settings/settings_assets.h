#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Named settings assets among the built-in resources: the JSON file
// `<assets>/resources/<name>.json`. The assets folder is one process-wide
// setting: the folder given to SetRoot, else the XIUXIAN_ASSETS environment
// variable, else "assets" under the working directory. Any thread.
class SettingsAssets {
public:
    // An empty path goes back to the default.
    static void SetRoot(std::filesystem::path assetsFolder);
    static std::filesystem::path Root();
    static std::filesystem::path PathOf(std::string_view name);

    // The asset's document; SettingsAssetMissing naming the asset when the
    // file is absent, SettingsError naming the file when it is unreadable or
    // not JSON.
    static nlohmann::json Load(std::string_view name);
    // As Load, but nothing when the asset is absent.
    static std::optional<nlohmann::json> TryLoad(std::string_view name);

    // Reads a JSON file of at most MaxFileBytes; SettingsError naming the
    // file (and the place of a syntax error) when it cannot.
    static nlohmann::json ReadFile(const std::filesystem::path& file);
    static constexpr std::size_t MaxFileBytes = std::size_t{16} << 20;
};

} // namespace engine
