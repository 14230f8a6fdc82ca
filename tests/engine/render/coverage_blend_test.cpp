/*
 * Checks that BlendCoverage gives exactly the same pixels as BlendCoverageEachPixel, the plain
 * version that serves as the measure. Each comparison makes two surfaces of one size, fills both
 * with the same background, applies the same blends in the same order to both, and compares the
 * bytes. The first test covers the range of coverage values over chosen pixels and tints, the
 * second real text with shadow, outline and overlapping colours.
 */
#include "engine/render/coverage_blend.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/font_library.h"
#include "engine/render/sdl_handles.h"

namespace {

// Rows are compared one at a time through each surface's own pitch, because a row may end in
// padding that is no part of the picture. A pixel takes 4 bytes, so a row 256 wide compares 1024.
bool SamePixels(SDL_Surface& a, SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h) {
        return false;
    }
    for (int y = 0; y < a.h; ++y) {
        if (std::memcmp(static_cast<const char*>(a.pixels) + static_cast<std::ptrdiff_t>(y) * a.pitch,
                        static_cast<const char*>(b.pixels) + static_cast<std::ptrdiff_t>(y) * b.pitch,
                        static_cast<std::size_t>(a.w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

// Writes the pixel as it is, alpha first as in 0xAARRGGBB, without blending.
void Fill(SDL_Surface& surface, std::uint32_t pixel) {
    for (int y = 0; y < surface.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(surface.pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            row[x] = pixel;
        }
    }
}

// The glyphs are drawn white, so that their alpha is the coverage and the colour comes from the
// tint alone.
engine::SurfacePtr White(TTF_Font& font, const std::string& utf8) {
    return engine::ToArgb(
        engine::SurfacePtr(TTF_RenderUTF8_Blended(&font, utf8.c_str(), SDL_Color{255, 255, 255, 255})));
}

TEST(CoverageBlendTest, EveryCoverageOverEveryKindOfPixelMatchesThePixelByPixelBlend) {
    // One row holding each of the 256 coverage values, drawn over pixels that
    // are untouched, opaque, half covered, and transparent yet coloured.
    engine::SurfacePtr coverage = engine::CreateArgbSurface(256, 1);
    ASSERT_TRUE(coverage);
    auto* row = static_cast<std::uint32_t*>(coverage->pixels);
    for (std::uint32_t a = 0; a < 256; ++a) {
        row[a] = (a << 24) | 0xFFFFFF;
    }
    // Six backgrounds by five tints by 256 coverages make 7680 blends. Among them are the edges
    // where rounding shows: a background alpha of 1, and a tint alpha of 0.
    const std::vector<std::uint32_t> beneath{0x00000000, 0xFF000000, 0xFF2080C0, 0x80FFFFFF, 0x01336699, 0x00FF0000};
    const std::vector<engine::Color> tints{
        {1, 1, 1, 1}, {1, 0.2f, 0.2f, 1}, {0, 0, 0, 0.6f}, {0.9f, 0.8f, 0.3f, 0.35f}, {0.1f, 0.5f, 0.7f, 0}};
    for (std::uint32_t below : beneath) {
        for (const engine::Color& tint : tints) {
            engine::SurfacePtr reused = engine::CreateArgbSurface(256, 1);
            engine::SurfacePtr each = engine::CreateArgbSurface(256, 1);
            ASSERT_TRUE(reused && each);
            Fill(*reused, below);
            Fill(*each, below);
            engine::BlendCoverage(*reused, *coverage, 0, 0, tint);
            engine::BlendCoverageEachPixel(*each, *coverage, 0, 0, tint);
            EXPECT_TRUE(SamePixels(*reused, *each)) << std::hex << below << " tint a " << tint.a;
        }
    }
}

TEST(CoverageBlendTest, TextsDrawnWithShadowOutlineAndColoursMatchThePixelByPixelBlend) {
    // Glyphs drawn as a text raster draws them: shadow, then outline, then the
    // fill in each colour, overlapping, partly outside the surface.
    engine::FontLibrary fonts;
    struct Case {
        std::string text;
        int pixelSize;
        int outline;
    };
    const std::vector<Case> cases{
        {"修为:1234567", 24, 0},     {"0123456789", 30, 2},
        {"灵石 +98765 / 秒", 20, 1}, {"渡劫失败, 修为不足无法突破", 18, 3},
        {"Lv.12  AWAY 99%", 36, 0},  {"劫", 64, 4},
    };
    const std::vector<engine::Color> fills{{1, 1, 1, 1}, {1, 0.2f, 0.2f, 1}, {0.95f, 0.85f, 0.4f, 0.5f}};
    for (const Case& c : cases) {
        engine::SurfacePtr fill = White(fonts.Get(c.pixelSize), c.text);
        ASSERT_TRUE(fill) << c.text;
        engine::SurfacePtr outline =
            c.outline > 0 ? White(fonts.Get(c.pixelSize, engine::FontWeight::Regular, c.outline), c.text) : nullptr;
        for (const engine::Color& colour : fills) {
            for (std::uint32_t background : {0x00000000u, 0xFF101820u}) {
                engine::SurfacePtr reused = engine::CreateArgbSurface(fill->w + 8, fill->h + 8);
                engine::SurfacePtr each = engine::CreateArgbSurface(fill->w + 8, fill->h + 8);
                ASSERT_TRUE(reused && each);
                Fill(*reused, background);
                Fill(*each, background);
                // Shadow and ring fade with the text: a fill alpha of 0.5 gives a shadow alpha of
                // 0.3.
                const engine::Color shadow{0, 0, 0, 0.6f * colour.a};
                const engine::Color ring{0.2f, 0.1f, 0, colour.a};
                // Later blends read what earlier ones left, so both targets go through one and the
                // same sequence.
                for (SDL_Surface* target : {reused.get(), each.get()}) {
                    const bool fast = target == reused.get();
                    auto blend = [&](SDL_Surface& cover, int x, int y, engine::Color tint) {
                        fast ? engine::BlendCoverage(*target, cover, x, y, tint)
                             : engine::BlendCoverageEachPixel(*target, cover, x, y, tint);
                    };
                    blend(outline ? *outline : *fill, 6, 7, shadow);
                    if (outline) {
                        // An outlined glyph is larger by the outline on each side, so it starts
                        // that much further up and left to surround the fill at (4, 4); outline 3
                        // starts at (1, 1).
                        blend(*outline, 4 - c.outline, 4 - c.outline, ring);
                    }
                    blend(*fill, 4, 4, colour);
                    // A second colour run laid over the first, and one cut by the edge.
                    blend(*fill, fill->w / 2, 4, {0.3f, 0.9f, 0.5f, 1});
                    // A text 90 pixels wide starts at x = -30 here, so its first 30 columns fall
                    // outside.
                    blend(*fill, -fill->w / 3, fill->h / 2, colour);
                }
                EXPECT_TRUE(SamePixels(*reused, *each)) << c.text << " size " << c.pixelSize;
            }
        }
    }
}

} // namespace
