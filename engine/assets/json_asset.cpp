/*
 * Reads a package file and parses it as JSON, turning parser errors into an AssetError that names
 * the file.
 */
#include "engine/assets/json_asset.h"

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_file.h"

namespace engine {

nlohmann::json JsonAsset::ReadDocument(const std::filesystem::path& file) {
    const std::string text = ReadAssetFile(file);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw AssetError("file '" + file.string() + "': " + e.what());
    }
}

} // namespace engine
