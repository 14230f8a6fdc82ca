/*
 * Turns sprite names into loaded sprites and keeps the ones it has loaded. Load goes by address:
 * first the address cache, then the loader if one is set, otherwise the manifest, which is read on
 * first need and kept. LoadFile goes by path and has its own cache, so neither call finds what the
 * other loaded. Paths from the manifest and from LoadFile both pass through Confined before
 * Sprite::Import.
 */
#include "engine/render/sprite_library.h"

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_file.h"
#include "engine/render/sprite.h"

namespace engine {

SpriteLibrary::SpriteLibrary(Runtime&) {
    const char* env = std::getenv("XIUXIAN_ASSETS");
    // A variable that is set but empty counts as unset.
    m_root = env != nullptr && *env != '\0' ? std::filesystem::path(env) : std::filesystem::path("assets");
}

void SpriteLibrary::SetLoader(Loader loader) {
    m_loader = std::move(loader);
    // Only addresses go through the loader, so the file cache stays valid.
    m_byAddress.clear();
}

void SpriteLibrary::SetAssetRoot(std::filesystem::path root) {
    m_root = std::move(root);
    // The manifest and both caches were filled from the old root, so all three go; sprites already
    // handed out live on with their holders.
    m_manifest.reset();
    m_byAddress.clear();
    m_byFile.clear();
}

std::shared_ptr<Sprite> SpriteLibrary::Load(const std::string& address) {
    if (auto it = m_byAddress.find(address); it != m_byAddress.end()) {
        return it->second;
    }
    std::shared_ptr<Sprite> sprite = m_loader ? m_loader(address) : LoadFromManifest(address);
    // A failure is not cached, so a later call with the same address tries again.
    if (!sprite) {
        throw AssetError("sprite '" + address + "' is not in the asset package");
    }
    m_byAddress.emplace(address, sprite);
    return sprite;
}

std::shared_ptr<Sprite> SpriteLibrary::LoadFile(const std::string& file) {
    if (auto it = m_byFile.find(file); it != m_byFile.end()) {
        return it->second;
    }
    std::shared_ptr<Sprite> sprite = Sprite::Import(Confined(file, "sprite file '" + file + "'"));
    m_byFile.emplace(file, sprite);
    return sprite;
}

std::shared_ptr<Sprite> SpriteLibrary::LoadFromManifest(const std::string& address) {
    const std::filesystem::path manifestPath = m_root / "manifest.json";
    if (!m_manifest) {
        std::ifstream in(manifestPath, std::ios::binary);
        if (!in) {
            throw AssetError("sprite '" + address + "': the manifest '" + manifestPath.string() + "' cannot be read");
        }
        nlohmann::json document;
        try {
            document = nlohmann::json::parse(in);
        } catch (const nlohmann::json::exception& e) {
            throw AssetError("sprite '" + address + "': the manifest '" + manifestPath.string() +
                             "' is not JSON: " + e.what());
        }
        // Filled aside and moved into m_manifest only at the end: a read or parse that throws
        // leaves the member empty, and the next load reads the file again. A document without an
        // "assets" array gives an empty map, which is kept.
        std::unordered_map<std::string, std::string> files;
        if (document.is_object() && document.contains("assets") && document["assets"].is_array()) {
            for (const auto& entry : document["assets"]) {
                if (entry.is_object() && entry.value("kind", "") == "sprite" && entry.contains("address") &&
                    entry["address"].is_string() && entry.contains("file") && entry["file"].is_string()) {
                    // The first entry wins when an address occurs twice.
                    files.emplace(entry["address"].get<std::string>(), entry["file"].get<std::string>());
                }
            }
        }
        m_manifest = std::move(files);
    }
    auto it = m_manifest->find(address);
    if (it == m_manifest->end()) {
        throw AssetError("sprite '" + address + "' is not in the manifest '" + manifestPath.string() + "'");
    }
    return Sprite::Import(Confined(it->second, "sprite '" + address + "'"));
}

std::filesystem::path SpriteLibrary::Confined(const std::string& file, const std::string& subject) const {
    std::error_code error;
    const std::filesystem::path root = std::filesystem::weakly_canonical(m_root, error);
    if (error) {
        throw AssetError(subject + ": the asset folder '" + m_root.string() +
                         "' cannot be resolved: " + error.message());
    }
    try {
        return ResolvePackageFile(root, file);
    } catch (const AssetError& e) {
        throw AssetError(subject + ": " + e.what());
    }
}

} // namespace engine
