#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/assets/json_asset.h"

namespace engine {

// A scene document of the package; the scene is built from it when a scene
// load completes (SceneLoader::Load), not when it is imported.
class SceneAsset final : public JsonAsset {
public:
    static constexpr std::string_view Kind = "scene";

    SceneAsset(nlohmann::json document, std::string source) : JsonAsset(std::move(document), std::move(source)) {}

    static std::shared_ptr<SceneAsset> Import(const std::filesystem::path& file);
};

} // namespace engine
