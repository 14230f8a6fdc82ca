/*
 * Lays out styled text with a font and renders it to a surface. Lay does the shared work: it
 * parses colours, breaks lines, cuts them into one-colour segments and aligns these in a block.
 * LayOutText reports that block without drawing, FitTextStyle repeats it to find a size that fits,
 * and RasterizeText blends the same segments into pixels, so measured and drawn text agree.
 * TextBlockOrigin then places a block in its box, and StyleKey names a style for caching.
 */
#include "engine/render/text_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/log.h"
#include "engine/render/coverage_blend.h"
#include "engine/render/text_layout.h"

namespace engine {
namespace {

// A stretch of one line in one colour; x and y are its top left corner in the glyph block, without
// the padding for outline and shadow.
struct Segment {
    std::string utf8;
    Color color;
    std::size_t line = 0;
    int x = 0;
    int y = 0;
};

std::uint8_t ToByte(float v) {
    // Out-of-range values are clamped first, since the cast would wrap them; 0.5 becomes 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// White because the colour is given at blending, so one rendering can serve both the shadow and
// the fill.
SurfacePtr RenderWhite(TTF_Font& font, const std::string& utf8) {
    SurfacePtr glyphs(TTF_RenderUTF8_Blended(&font, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
    return ToArgb(std::move(glyphs));
}

// Where a line of `slack` pixels less than the block starts in it.
int LineOffset(TextAlign align, int slack) {
    return align == TextAlign::Left ? 0 : align == TextAlign::Center ? slack / 2 : slack;
}

std::string Hex(const Color& c) {
    char buffer[16];
    SDL_snprintf(buffer, sizeof buffer, "%02x%02x%02x%02x", ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    return buffer;
}

} // namespace

// A field that changes the raster must appear here, or two looks would share one texture. The text
// colour's alpha is written as 1 because Lay ignores it too, while outline and shadow keep theirs,
// which are baked into the pixels. Line spacing counts in hundredths: 1.2 and 1.204 give the same
// key.
std::string StyleKey(const TextStyle& s) {
    std::string key;
    key.reserve(64);
    key += std::to_string(s.pixelSize) + '|' + Hex({s.color.r, s.color.g, s.color.b, 1}) + '|' +
           std::to_string(static_cast<int>(s.align)) + '|' + std::to_string(s.wrapWidth) + '|' +
           std::to_string(s.outline) + '|' + Hex(s.outlineColor) + '|' + std::to_string(s.shadowX) + ',' +
           std::to_string(s.shadowY) + '|' + Hex(s.shadowColor) + '|' +
           std::to_string(std::lround(s.lineSpacing * 100)) + '|' + std::to_string(static_cast<int>(s.weight)) +
           std::to_string(static_cast<int>(s.rich));
    return key;
}

namespace {

// A text broken into lines and cut into segments of one colour, each placed
// in the glyph block.
struct Layout {
    std::vector<Segment> segments;
    std::vector<int> lineWidths;
    int blockWidth = 0;
    int blockHeight = 0;
    // Distance between the tops of two lines; fontHeight is the height of one.
    int lineSkip = 0;
    int fontHeight = 0;
    // Per line: whether it starts where the one before wrapped (not at a '\n').
    std::vector<bool> wrapped;
};

// Breaks on summed advances, corrects the width by real measurements, then places segments left to
// right and shifts them for alignment.
Layout Lay(TTF_Font& font, std::string_view text, const TextStyle& style) {
    // Alpha is left out here so that one raster serves a text at any opacity.
    const Color base{style.color.r, style.color.g, style.color.b, 1};

    // Code points with the colour of the run each belongs to.
    std::u32string glyphs;
    // Runs parallel to glyphs, one colour per code point, so the indices in a TextLine address
    // both.
    std::vector<Color> colors;
    const std::vector<TextRun> runs =
        style.rich == RichText::On ? ParseRichText(text) : std::vector<TextRun>{{std::string(text), std::nullopt}};
    for (const TextRun& run : runs) {
        std::u32string decoded = DecodeUtf8(run.text);
        glyphs += decoded;
        colors.insert(colors.end(), decoded.size(), run.color.value_or(base));
    }

    // A character beyond 0xFFFF, or one the font cannot measure, counts as half the font height,
    // so it still takes room in a line.
    auto advance = [&font](char32_t c) -> float {
        int adv = 0;
        if (c > 0xFFFF ||
            TTF_GlyphMetrics32(&font, static_cast<Uint32>(c), nullptr, nullptr, nullptr, nullptr, &adv) != 0) {
            return static_cast<float>(TTF_FontHeight(&font)) * 0.5f;
        }
        return static_cast<float>(adv);
    };
    std::vector<TextLine> lines = BreakLines(glyphs, static_cast<float>(style.wrapWidth), advance);
    // A line is drawn as wide as the font measures it, which can pass the sum
    // of its advances (kerning, a last glyph's overhang): narrow the breaking
    // width by what the widest line passes the wrap width, a few times at most.
    float breakWidth = static_cast<float>(style.wrapWidth);
    // With a wrap width of 200 and a widest line of 206, the text is broken again at 194; if a
    // line still measures 203, the next try is at 191.
    for (int pass = 0; pass < 3 && style.wrapWidth > 0; ++pass) {
        int widest = 0;
        for (const TextLine& line : lines) {
            // A single character cannot be broken further, so narrowing would not help it.
            if (line.end - line.begin > 1) {
                int w = 0;
                TTF_SizeUTF8(&font,
                             EncodeUtf8(std::u32string_view(glyphs).substr(line.begin, line.end - line.begin)).c_str(),
                             &w, nullptr);
                widest = std::max(widest, w);
            }
        }
        if (widest <= style.wrapWidth) {
            break;
        }
        breakWidth -= static_cast<float>(widest - style.wrapWidth);
        lines = BreakLines(glyphs, breakWidth, advance);
    }

    Layout layout;
    // At least 1, so that lines still advance downwards with a tiny spacing.
    layout.lineSkip =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(TTF_FontLineSkip(&font)) * style.lineSpacing)));
    layout.fontHeight = TTF_FontHeight(&font);

    // Segments of one colour within each line, with their line-relative x.
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const TextLine& line = lines[li];
        int x = 0;
        std::size_t k = line.begin;
        while (k < line.end) {
            std::size_t j = k + 1;
            // Colours are compared by value, so neighbouring runs that look the same are drawn as
            // one segment.
            while (j < line.end && colors[j] == colors[k]) {
                ++j;
            }
            Segment seg{EncodeUtf8(std::u32string_view(glyphs).substr(k, j - k)), colors[k], li, x,
                        static_cast<int>(li) * layout.lineSkip};
            int w = 0;
            TTF_SizeUTF8(&font, seg.utf8.c_str(), &w, nullptr);
            // The next segment starts where the font says this one ends, measured as the string
            // that will be rendered.
            x += w;
            layout.segments.push_back(std::move(seg));
            k = j;
        }
        // Each line adds an entry here and to wrapped, even an empty one that has no segments;
        // LayOutText relies on that.
        layout.lineWidths.push_back(x);
        // A line that ended its paragraph stops right at the '\n', while a wrapped one stops at a
        // dropped space or at the next line's first character.
        layout.wrapped.push_back(li > 0 && lines[li - 1].end < glyphs.size() && glyphs[lines[li - 1].end] != U'\n');
    }
    layout.blockWidth =
        layout.lineWidths.empty() ? 0 : *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end());
    // The last line counts with its full height, not the skip: three lines with skip 36 and height
    // 32 make 104.
    layout.blockHeight = lines.empty() ? 0 : static_cast<int>(lines.size() - 1) * layout.lineSkip + layout.fontHeight;
    // Alignment has to wait until the widest line is known.
    for (Segment& seg : layout.segments) {
        seg.x += LineOffset(style.align, layout.blockWidth - layout.lineWidths[seg.line]);
    }
    return layout;
}

} // namespace

TextBlock LayOutText(FontLibrary& fonts, std::string_view text, const TextStyle& style) {
    TextBlock block;
    // Returns before a font is asked for, as RasterizeText does.
    if (text.empty() || style.pixelSize < 1) {
        return block;
    }
    const Layout layout = Lay(fonts.Get(style.pixelSize, style.weight), text, style);
    block.width = layout.blockWidth;
    block.height = layout.blockHeight;
    for (std::size_t li = 0; li < layout.lineWidths.size(); ++li) {
        const int width = layout.lineWidths[li];
        block.lines.push_back({"", LineOffset(style.align, layout.blockWidth - width),
                               static_cast<int>(li) * layout.lineSkip, width, layout.fontHeight, layout.wrapped[li]});
    }
    for (const Segment& seg : layout.segments) {
        // Segments come in reading order, so appending restores each line's text, without its
        // colours.
        block.lines[seg.line].text += seg.utf8;
    }
    return block;
}

// Shrinks the text until its block is no higher than the box or the minimum size is reached, where
// it may still be too high. A minimum of 0 or less, or one not below the size, turns fitting off.
TextStyle FitTextStyle(FontLibrary& fonts, std::string_view text, const TextStyle& style, float boxHeight) {
    TextStyle fitted = style;
    if (style.minPixelSize <= 0 || style.minPixelSize >= style.pixelSize || text.empty()) {
        return fitted;
    }
    try {
        while (fitted.pixelSize > style.minPixelSize &&
               static_cast<float>(LayOutText(fonts, text, fitted).height) > boxHeight) {
            // Steps of about 5 %: few layouts, sizes still close to the best.
            fitted.pixelSize = std::max(style.minPixelSize, fitted.pixelSize - std::max(1, fitted.pixelSize / 20));
        }
    } catch (const FontError&) {
        // A font that fails at some size gives back the unfitted style rather than a half-shrunk
        // one.
        return style;
    }
    return fitted;
}

// Text larger than its box spills over: 120 wide in a box of 100, it starts 10 pixels left of the
// box when centred and 20 when aligned right.
Vec2 TextBlockOrigin(TextAlign align, TextVerticalAlign vertical, const RectF& box, float width, float height) {
    const float x = align == TextAlign::Left     ? box.x
                    : align == TextAlign::Center ? box.x + (box.w - width) / 2
                                                 : box.x + box.w - width;
    const float y = vertical == TextVerticalAlign::Top      ? box.y
                    : vertical == TextVerticalAlign::Middle ? box.y + (box.h - height) / 2
                                                            : box.y + box.h - height;
    // Whole pixels: the raster is drawn 1:1 and stays sharp.
    return {std::round(x), std::round(y)};
}

RasterText RasterizeText(FontLibrary& fonts, std::string_view text, const TextStyle& style) {
    RasterText raster;
    if (text.empty() || style.pixelSize < 1) {
        return raster;
    }
    TTF_Font& font = fonts.Get(style.pixelSize, style.weight);
    Layout layout = Lay(font, text, style);
    std::vector<Segment>& segments = layout.segments;
    const int blockWidth = layout.blockWidth;
    const int blockHeight = layout.blockHeight;
    // Text made only of line breaks has height but no width, and there is nothing to draw.
    if (blockWidth <= 0 || blockHeight <= 0) {
        return raster;
    }

    const int outline = std::max(0, style.outline);
    // Room around the block so that outline and shadow are not cut off. Outline 2 with shadow (3,
    // -1) gives 2 left, 5 right, 3 top and 2 bottom.
    const int padLeft = outline + std::max(0, -style.shadowX);
    const int padRight = outline + std::max(0, style.shadowX);
    const int padTop = outline + std::max(0, -style.shadowY);
    const int padBottom = outline + std::max(0, style.shadowY);
    SurfacePtr surface = CreateArgbSurface(blockWidth + padLeft + padRight, blockHeight + padTop + padBottom);
    if (!surface) {
        EngineLog::Error(std::string("text raster cannot be made: ") + SDL_GetError());
        return raster;
    }

    // Fills and outlines per segment; shadows first, then outlines, then fills,
    // so that no outline covers a neighbouring letter.
    std::vector<SurfacePtr> fills;
    // Parallel to segments when there is an outline, otherwise empty, so each access checks
    // outline first.
    std::vector<SurfacePtr> outlines;
    fills.reserve(segments.size());
    for (const Segment& seg : segments) {
        fills.push_back(RenderWhite(font, seg.utf8));
    }
    if (outline > 0) {
        TTF_Font& outlined = fonts.Get(style.pixelSize, style.weight, outline);
        for (const Segment& seg : segments) {
            outlines.push_back(RenderWhite(outlined, seg.utf8));
        }
    }
    // A shadow without offset is not drawn.
    const bool shadow = (style.shadowX != 0 || style.shadowY != 0) && style.shadowColor.a > 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Segment& seg = segments[i];
        const int x = padLeft + seg.x;
        const int y = padTop + seg.y;
        if (shadow) {
            // A half-transparent segment weakens its shadow as well: 0.5 times 0.5 gives 0.25. The
            // outline below follows the same rule.
            const Color tint{style.shadowColor.r, style.shadowColor.g, style.shadowColor.b,
                             style.shadowColor.a * seg.color.a};
            if (outline > 0 && outlines[i]) {
                // An outlined glyph reaches out by the outline width on every side, so it is drawn
                // that much further up and left to stay centred on its fill. If it could not be
                // rendered, the plain glyph casts the shadow.
                BlendCoverage(*surface, *outlines[i], x - outline + style.shadowX, y - outline + style.shadowY, tint);
            } else if (fills[i]) {
                BlendCoverage(*surface, *fills[i], x + style.shadowX, y + style.shadowY, tint);
            }
        }
    }
    if (outline > 0) {
        for (std::size_t i = 0; i < segments.size(); ++i) {
            if (outlines[i]) {
                const Color tint{style.outlineColor.r, style.outlineColor.g, style.outlineColor.b,
                                 style.outlineColor.a * segments[i].color.a};
                BlendCoverage(*surface, *outlines[i], padLeft + segments[i].x - outline,
                              padTop + segments[i].y - outline, tint);
            }
        }
    }
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (fills[i]) {
            BlendCoverage(*surface, *fills[i], padLeft + segments[i].x, padTop + segments[i].y, segments[i].color);
        }
    }

    raster.surface = std::move(surface);
    // The block's top left corner lies at (padLeft, padTop) in the surface; the block size
    // excludes the padding, so alignment does not shift when an outline or shadow is added.
    raster.padLeft = padLeft;
    raster.padTop = padTop;
    raster.blockWidth = blockWidth;
    raster.blockHeight = blockHeight;
    return raster;
}

} // namespace engine
