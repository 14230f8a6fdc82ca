/*
 * Loads a template's JSON from a file and has SceneLoader build copies of it under a given parent.
 */
#include "engine/assets/template_asset.h"

#include "engine/scene_loader.h"

namespace engine {

std::shared_ptr<TemplateAsset> TemplateAsset::Import(const std::filesystem::path& file) {
    return std::make_shared<TemplateAsset>(ReadDocument(file), file.string());
}

SceneObject& TemplateAsset::Instantiate(SceneObject& parent) const {
    return SceneLoader::Instantiate(Document(), parent, Source());
}

} // namespace engine
