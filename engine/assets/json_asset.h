#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// A JSON document read from the package, with the file it came from for
// the messages of whoever builds from it (templates, scenes).
class JsonAsset {
public:
    const nlohmann::json& Document() const { return m_document; }
    const std::string& Source() const { return m_source; }

protected:
    JsonAsset(nlohmann::json document, std::string source)
        : m_document(std::move(document)), m_source(std::move(source)) {}

    // AssetError naming the file, and the position for a syntax error.
    static nlohmann::json ReadDocument(const std::filesystem::path& file);

private:
    nlohmann::json m_document;
    std::string m_source;
};

} // namespace engine
