#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/render/font_library.h"
#include "engine/render/rect.h"
#include "engine/render/sdl_handles.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };
enum class RichText { Off, On };

// How a text is drawn, in screen pixels. The colour's alpha is not part of
// the raster: it is applied when the raster is drawn, so fading a text does
// not lay it out again.
struct TextStyle {
    int pixelSize = 24;
    Color color;
    TextAlign align = TextAlign::Left;
    int wrapWidth = 0; // 0: lines break only at '\n'
    int outline = 0;
    Color outlineColor{0, 0, 0, 1};
    int shadowX = 0; // pixels, right
    int shadowY = 0; // pixels, down
    Color shadowColor{0, 0, 0, 0.6f};
    float lineSpacing = 1;
    FontWeight weight = FontWeight::Regular;
    RichText rich = RichText::On;
    // Above 0, the smallest size the text may shrink to when its lines
    // would not fit the height of its box (FitTextStyle).
    int minPixelSize = 0;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A text drawn into an ARGB surface. The glyph block (the lines, aligned
// among themselves) sits `padLeft`/`padTop` pixels inside the surface; the
// padding holds the outline and the shadow.
struct RasterText {
    SurfacePtr surface;
    int padLeft = 0;
    int padTop = 0;
    int blockWidth = 0;
    int blockHeight = 0;
};

// Lays out and draws a text with the library's font. An empty text gives an
// empty raster (no surface). Throws FontError if the font cannot be opened.
RasterText RasterizeText(FontLibrary& fonts, std::string_view text, const TextStyle& style);

// A text laid out as RasterizeText draws it: each line's characters and its
// box in the glyph block (x by the alignment, y by the line skip, the
// font's height), in pixels.
struct TextLineBox {
    std::string text;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool wrapped = false; // it starts where the line before wrapped, not after a '\n'
};
struct TextBlock {
    std::vector<TextLineBox> lines;
    int width = 0;
    int height = 0;
};
TextBlock LayOutText(FontLibrary& fonts, std::string_view text, const TextStyle& style);

// The style a text is drawn in inside a box `boxHeight` pixels tall: its
// own, or when it allows shrinking (minPixelSize) and its lines would run
// out of the box, the largest size down to that minimum whose lines fit
// (the minimum when none does). A font that cannot be opened keeps the style.
TextStyle FitTextStyle(FontLibrary& fonts, std::string_view text, const TextStyle& style, float boxHeight);

// The top-left pixel of a glyph block of that size placed in `box`.
Vec2 TextBlockOrigin(TextAlign align, TextVerticalAlign vertical, const RectF& box, float width, float height);

// A stable text key of a style, for caches.
std::string StyleKey(const TextStyle& style);

} // namespace engine
