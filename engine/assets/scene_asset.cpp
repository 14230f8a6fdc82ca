/*
 * Builds a shared SceneAsset from a file's parsed JSON and its path.
 */
#include "engine/assets/scene_asset.h"

namespace engine {

std::shared_ptr<SceneAsset> SceneAsset::Import(const std::filesystem::path& file) {
    return std::make_shared<SceneAsset>(ReadDocument(file), file.string());
}

} // namespace engine
