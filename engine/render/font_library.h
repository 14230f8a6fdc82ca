#pragma once

#include <filesystem>
#include <list>
#include <stdexcept>
#include <tuple>

#include <SDL_ttf.h>

namespace engine {

// The font cannot be opened: the message names the file.
class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FontWeight { Regular, Bold };

// The one typeface of the game (a CJK font found by its Debian path unless
// another is given), opened at the pixel sizes the text needs. Sizes are
// pixels (SDL_ttf points at 72 dpi). Keeps the most recently used faces
// open; SDL_ttf is initialised while a library lives.
class FontLibrary {
public:
    static constexpr const char* DefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr std::size_t MaxOpenFaces = 48;

    explicit FontLibrary(std::filesystem::path path = DefaultPath);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

    // Throws FontError naming the path if the font file cannot be opened.
    void Check();
    // The face at that size, weight and outline width (0: none). Throws
    // FontError naming the path if the font cannot be opened.
    TTF_Font& Get(int pixelSize, FontWeight weight = FontWeight::Regular, int outline = 0);

private:
    struct Face {
        std::tuple<int, int, int> key;
        TTF_Font* font;
    };

    std::filesystem::path m_path;
    std::list<Face> m_faces; // most recently used first
    bool m_ttfInitialised = false;
};

} // namespace engine
