/*
 * Turns the text of a package manifest into an ordered list of entries and an index from address
 * to list position, then answers lookups from the two. Reading from disk only fetches the text and
 * passes it to the parser, which checks the top level first and then entry after entry. The first
 * problem throws, so a half-read manifest is never returned.
 */
#include "engine/assets/asset_manifest.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_file.h"

namespace engine {

bool AssetInfo::HasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

namespace {

class ManifestReader {
public:
    explicit ManifestReader(const std::string& source) : m_source(source) {}

    [[noreturn]] void Fail(const std::string& problem) const {
        throw AssetError("asset manifest '" + m_source + "': " + problem);
    }

    std::string Text(const nlohmann::json& entry, const char* key, const std::string& where) const {
        auto it = entry.find(key);
        // The type test must come before get_ref, which throws a JSON exception on a value that is
        // no string. An empty string counts as missing.
        if (it == entry.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
            Fail(where + " needs a non-empty string \"" + key + "\"");
        }
        return it->get<std::string>();
    }

    AssetInfo Entry(const nlohmann::json& entry, std::size_t index) const {
        std::string where = "asset entry " + std::to_string(index);
        if (!entry.is_object()) {
            Fail(where + " must be a JSON object");
        }
        // Runs before the required fields are read, so a misspelt "adress" is reported as an
        // unknown key and not as a missing address.
        for (const auto& [key, value] : entry.items()) {
            if (key != "address" && key != "file" && key != "kind" && key != "tags") {
                Fail(where + " has unknown key \"" + key + "\"");
            }
        }
        AssetInfo info;
        // Read first so that later messages can carry it: entry 2 with address "a" and no kind is
        // reported as "asset entry 2 ('a')".
        info.address = Text(entry, "address", where);
        where += " ('" + info.address + "')";
        info.file = Text(entry, "file", where);
        info.kind = Text(entry, "kind", where);
        if (auto it = entry.find("tags"); it != entry.end()) {
            if (!it->is_array()) {
                Fail(where + " \"tags\" must be a list of strings");
            }
            for (const auto& tag : *it) {
                if (!tag.is_string()) {
                    Fail(where + " \"tags\" must be a list of strings");
                }
                info.tags.push_back(tag.get<std::string>());
            }
        }
        return info;
    }

private:
    // Held by reference: the string given to the constructor must outlive the reader.
    const std::string& m_source;
};

} // namespace

AssetManifest AssetManifest::ReadFile(const std::filesystem::path& file) {
    std::string text;
    try {
        text = ReadAssetFile(file);
    } catch (const AssetError& e) {
        throw AssetError(std::string("asset manifest: ") + e.what());
    }
    return Parse(text, file.string());
}

AssetManifest AssetManifest::Parse(std::string_view text, const std::string& source) {
    ManifestReader reader(source);
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // The reader's message carries the line, column and byte position.
        reader.Fail(e.what());
    }
    if (!document.is_object()) {
        reader.Fail("the manifest must be a JSON object");
    }
    for (const auto& [key, value] : document.items()) {
        if (key != "package" && key != "assets") {
            reader.Fail("unknown key \"" + key + "\"");
        }
    }

    AssetManifest manifest;
    if (auto it = document.find("package"); it != document.end()) {
        if (!it->is_string()) {
            reader.Fail("\"package\" must be a string");
        }
        manifest.m_package = it->get<std::string>();
    }
    // An empty list is accepted, a missing one is not.
    auto assets = document.find("assets");
    if (assets == document.end() || !assets->is_array()) {
        reader.Fail("\"assets\" must be a list");
    }
    manifest.m_assets.reserve(assets->size());
    for (std::size_t i = 0; i < assets->size(); ++i) {
        AssetInfo info = reader.Entry((*assets)[i], i);
        // The index i is the position the entry takes in m_assets, because each pass appends
        // exactly one. On a repeated address emplace keeps the first entry, so it->second is the
        // earlier index: addresses "a", "b", "a" fail with "asset entries 0 and 2".
        auto [it, added] = manifest.m_byAddress.emplace(info.address, i);
        if (!added) {
            reader.Fail("duplicate address '" + info.address + "' (asset entries " + std::to_string(it->second) +
                        " and " + std::to_string(i) + ")");
        }
        manifest.m_assets.push_back(std::move(info));
    }
    return manifest;
}

const AssetInfo* AssetManifest::Find(std::string_view address) const {
    auto it = m_byAddress.find(std::string(address));
    // The pointer leads into m_assets and holds until the manifest is destroyed or assigned over.
    return it == m_byAddress.end() ? nullptr : &m_assets[it->second];
}

std::vector<AssetInfo> AssetManifest::WithTag(std::string_view tag) const {
    std::vector<AssetInfo> found;
    for (const AssetInfo& info : m_assets) {
        if (info.HasTag(tag)) {
            // Copied, so the result does not depend on the manifest's lifetime.
            found.push_back(info);
        }
    }
    return found;
}

} // namespace engine
