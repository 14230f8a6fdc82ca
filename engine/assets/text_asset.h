#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A text file of the package as it is on disk (the configuration tables).
class TextAsset {
public:
    static constexpr std::string_view Kind = "text";

    explicit TextAsset(std::string text) : m_text(std::move(text)) {}

    const std::string& Text() const { return m_text; }

    static std::shared_ptr<TextAsset> Import(const std::filesystem::path& file);

private:
    std::string m_text;
};

} // namespace engine
