#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// One entry of a package manifest. The address is a key, never a path: only
// `file` leads to the disk, and only through ResolvePackageFile.
struct AssetInfo {
    std::string address;
    std::string file;
    std::string kind;
    std::vector<std::string> tags;

    bool HasTag(std::string_view tag) const;
};

// The manifest.json of a package folder:
//   { "package": "DefaultPackage",
//     "assets": [ { "address": "tblevel", "file": "data/tblevel.json",
//                   "kind": "text", "tags": ["data"] }, ... ] }
// Manifest order is package order. Unknown keys, missing fields and a
// repeated address are errors (AssetError naming the manifest file and the
// entry), so a typo never turns into a silently missing asset.
class AssetManifest {
public:
    static constexpr std::string_view FileName = "manifest.json";

    static AssetManifest ReadFile(const std::filesystem::path& file);
    // `source` names the text in messages (the manifest's path).
    static AssetManifest Parse(std::string_view text, const std::string& source);

    // Empty when the manifest does not name its package.
    const std::string& Package() const { return m_package; }
    const std::vector<AssetInfo>& Assets() const { return m_assets; }
    const AssetInfo* Find(std::string_view address) const;
    // The entries carrying `tag`, in manifest order.
    std::vector<AssetInfo> WithTag(std::string_view tag) const;

private:
    std::string m_package;
    std::vector<AssetInfo> m_assets;
    std::unordered_map<std::string, std::size_t> m_byAddress;
};

} // namespace engine
