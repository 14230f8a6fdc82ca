/*
 * Wraps the contents of a file, without parsing them, in a shared TextAsset.
 */
#include "engine/assets/text_asset.h"

#include "engine/assets/asset_file.h"

namespace engine {

std::shared_ptr<TextAsset> TextAsset::Import(const std::filesystem::path& file) {
    return std::make_shared<TextAsset>(ReadAssetFile(file));
}

} // namespace engine
