#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/assets/json_asset.h"

namespace engine {

class SceneObject;

// A page template: one object entry in the scene format, copied under a
// parent as often as needed.
class TemplateAsset final : public JsonAsset {
public:
    static constexpr std::string_view Kind = "template";

    TemplateAsset(nlohmann::json document, std::string source) : JsonAsset(std::move(document), std::move(source)) {}

    static std::shared_ptr<TemplateAsset> Import(const std::filesystem::path& file);

    // A copy under `parent` keeping the template's local placement; throws
    // SceneError naming the file when the entry cannot be built.
    SceneObject& Instantiate(SceneObject& parent) const;
};

} // namespace engine
