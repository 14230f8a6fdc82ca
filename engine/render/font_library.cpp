/*
 * Opens one font file at many sizes, weights and outline widths and keeps the open faces in a list
 * ordered by use. Get moves a face it finds to the front and closes the one at the back once the
 * limit is passed, so a returned reference lasts only until later calls push its face out.
 */
#include "engine/render/font_library.h"

#include <system_error>

namespace engine {

// When TTF_Init fails the throw leaves no finished object, so the destructor and its TTF_Quit do
// not run.
FontLibrary::FontLibrary(std::filesystem::path path) : m_path(std::move(path)) {
    if (TTF_Init() != 0) {
        throw FontError(std::string("SDL_ttf cannot start: ") + TTF_GetError());
    }
    m_ttfInitialised = true;
}

FontLibrary::~FontLibrary() {
    // Faces must be closed before TTF_Quit shuts the library down.
    for (Face& face : m_faces) {
        TTF_CloseFont(face.font);
    }
    m_faces.clear();
    if (m_ttfInitialised) {
        TTF_Quit();
    }
}

void FontLibrary::Check() {
    Get(16);
}

TTF_Font& FontLibrary::Get(int pixelSize, FontWeight weight, int outline) {
    const auto key = std::make_tuple(pixelSize, static_cast<int>(weight), outline);
    for (auto it = m_faces.begin(); it != m_faces.end(); ++it) {
        if (it->key == key) {
            // Relinks the list node without copying it.
            m_faces.splice(m_faces.begin(), m_faces, it);
            return *m_faces.front().font;
        }
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(m_path, ec)) {
        throw FontError("font '" + m_path.string() + "' does not exist (give another with --font)");
    }
    TTF_Font* font = TTF_OpenFontIndex(m_path.string().c_str(), pixelSize < 1 ? 1 : pixelSize, 0);
    if (font == nullptr) {
        throw FontError("font '" + m_path.string() + "' cannot be opened: " + TTF_GetError());
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (weight == FontWeight::Bold) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    // The new face goes in front before the limit is checked, so the face closed is never the one
    // returned.
    m_faces.push_front({key, font});
    if (m_faces.size() > MaxOpenFaces) {
        TTF_CloseFont(m_faces.back().font);
        m_faces.pop_back();
    }
    return *font;
}

} // namespace engine
