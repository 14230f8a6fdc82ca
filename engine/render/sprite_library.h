#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/runtime.h"

namespace engine {

class Sprite;

// Finds the sprites that widgets and sprite renderers name in their fields.
// By default an address is looked up in the manifest of the asset folder
// ($XIUXIAN_ASSETS, else "assets", or the root set here) among the entries
// of kind "sprite"; the game points it at its asset package with SetLoader.
// Sprites stay loaded for the runtime's life once used.
class SpriteLibrary final : public RuntimeService {
public:
    using Loader = std::function<std::shared_ptr<Sprite>(const std::string& address)>;

    explicit SpriteLibrary(Runtime& runtime);

    // A loader that returns the sprite or throws an error naming the address.
    void SetLoader(Loader loader);
    void SetAssetRoot(std::filesystem::path root);
    const std::filesystem::path& AssetRoot() const { return m_root; }

    // Throws AssetError naming the address when there is no such sprite.
    std::shared_ptr<Sprite> Load(const std::string& address);
    // A sprite file, relative to the asset root and inside it (as the
    // manifest's files are). Throws AssetError naming the file.
    std::shared_ptr<Sprite> LoadFile(const std::string& file);

private:
    std::shared_ptr<Sprite> LoadFromManifest(const std::string& address);
    // Where a file of the package lives, refused outside the asset root.
    std::filesystem::path Confined(const std::string& file, const std::string& subject) const;

    Loader m_loader;
    std::filesystem::path m_root;
    std::optional<std::unordered_map<std::string, std::string>> m_manifest;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> m_byAddress;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> m_byFile;
};

} // namespace engine
