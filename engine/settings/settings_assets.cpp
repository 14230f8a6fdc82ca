/*
 * Finds JSON settings by name and parses them. Load goes through TryLoad, which gets the path from
 * PathOf and hands an existing file to ReadFile. The mutex guards only the root folder, which is
 * looked up on each call, so SetRoot affects later loads but not a path already built.
 */
#include "engine/settings/settings_assets.h"

#include <cstdlib>
#include <mutex>
#include <string>

#include "engine/file_text.h"
#include "engine/settings/settings_error.h"

namespace engine {
namespace {

std::mutex g_rootMutex;
std::filesystem::path g_root;

} // namespace

void SettingsAssets::SetRoot(std::filesystem::path assetsFolder) {
    std::lock_guard lock(g_rootMutex);
    g_root = std::move(assetsFolder);
}

std::filesystem::path SettingsAssets::Root() {
    {
        std::lock_guard lock(g_rootMutex);
        if (!g_root.empty()) {
            return g_root;
        }
    }
    const char* fromEnvironment = std::getenv("XIUXIAN_ASSETS");
    // A variable that is set but empty counts as unset.
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return fromEnvironment;
    }
    return "assets";
}

std::filesystem::path SettingsAssets::PathOf(std::string_view name) {
    return Root() / "resources" / (std::string(name) + ".json");
}

nlohmann::json SettingsAssets::ReadFile(const std::filesystem::path& file) {
    std::string problem;
    const std::optional<std::string> text = ReadFileText(file, MaxFileBytes, problem);
    if (!text) {
        throw SettingsError("'" + file.string() + "' " + problem);
    }
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        // parse_error derives from json::exception, so it is caught first; only the byte offset is
        // passed on, as the library's text can include the last token read.
        throw SettingsError("'" + file.string() + "' is not valid JSON (byte " + std::to_string(e.byte) + ")");
    } catch (const nlohmann::json::exception& e) {
        // A number beyond the double range.
        throw SettingsError("'" + file.string() + "' is not valid JSON: " + e.what());
    }
}

std::optional<nlohmann::json> SettingsAssets::TryLoad(std::string_view name) {
    const std::filesystem::path file = PathOf(name);
    std::error_code error;
    // With the error_code overload a failed query does not throw: it reads as absent, as does a
    // directory.
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    return ReadFile(file);
}

nlohmann::json SettingsAssets::Load(std::string_view name) {
    std::optional<nlohmann::json> document = TryLoad(name);
    if (!document) {
        throw SettingsAssetMissing(std::string(name), "settings asset '" + std::string(name) + "' not found at '" +
                                                          PathOf(name).string() + "'");
    }
    return std::move(*document);
}

} // namespace engine
