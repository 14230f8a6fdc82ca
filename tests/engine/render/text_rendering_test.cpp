/*
 * Draws text through the headless renderer and judges the result by counting pixels that differ
 * from the background. TextRenderingTest places Text behaviours on the canvas, Capture draws a
 * frame, and ScreenRect turns canvas units into the pixels that CountInk scans. Other tests read
 * the text cache's counters after a series of frames, or use FontLibrary and FitTextStyle without
 * a renderer. MissingFontTest starts the same fixture with a font path that does not exist.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/font_library.h"
#include "engine/render/text_rasterizer.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/shipped_package.h"

using engine::Vec2;

namespace {

// Pixels inside a screen rectangle that differ from `background`.
int CountInk(SDL_Surface& surface, engine::RectF rect, engine::Color background) {
    int count = 0;
    // The edges are cut to whole pixels and the far edge is left out, so rectangles that share an
    // edge do not count the same pixel twice.
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.h); ++y) {
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.w); ++x) {
            // The tolerance of 0.05 keeps very faint edge pixels from counting as ink.
            if (!uitest::Near(engine::HeadlessBackend::ReadPixel(surface, x, y), background, 0.05f)) {
                ++count;
            }
        }
    }
    return count;
}

class TextRenderingTest : public uitest::UiTest {
protected:
    // Position is the centre of the rectangle in canvas units, the same form ScreenRect takes, so
    // a test can pass the same numbers to both.
    engine::Text& AddText(const std::string& content, Vec2 position = {0, 0}, Vec2 size = {800, 100}) {
        engine::Text* text = Rect(*canvasObject, "Text", position, size).AddBehaviour<engine::Text>();
        text->SetText(content);
        return *text;
    }
    // The counters add up over the whole test, so the expected values depend on the number of
    // Capture calls before them.
    const engine::TextCache& Cache() { return headless->GetRenderer().GetTextCache(); }
    engine::RectF ScreenRect(Vec2 centre, Vec2 size) { return engine::Viewport::Fit(540, 960).ToScreen(centre, size); }

    // Has to equal the colour an empty canvas shows in the capture. If that colour changes,
    // CountInk sees ink everywhere and the checks for zero fail.
    const engine::Color background{0.05f, 0.07f, 0.08f, 1};
};

TEST_F(TextRenderingTest, ChineseTextDrawsInsideItsRectangleInItsColour) {
    engine::Text& text = AddText("修为:1234567");
    text.SetColor({1, 0.2f, 0.2f, 1});
    SDL_Surface& surface = Capture();
    EXPECT_GT(CountInk(surface, ScreenRect({0, 0}, {800, 100}), background), 200);
    // The text covers heights -50 to 50 and this rectangle 250 to 350, so any ink here was drawn
    // outside the text's own box.
    EXPECT_EQ(CountInk(surface, ScreenRect({0, 300}, {800, 100}), background), 0);
    // Some pixel of the glyphs is the text's red.
    bool red = false;
    engine::RectF r = ScreenRect({0, 0}, {800, 100});
    // One matching pixel is enough, and the loops stop there. Pixels on the glyph edges are
    // blended with the background and cannot be expected to match.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h) && !red; ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w) && !red; ++x) {
            red = uitest::Near(engine::HeadlessBackend::ReadPixel(surface, x, y), {1, 0.2f, 0.2f, 1}, 0.05f);
        }
    }
    EXPECT_TRUE(red);
}

TEST_F(TextRenderingTest, WrappedTextGrowsDownwardsWithinTheWidth) {
    engine::Text& text = AddText("修为不足无法突破修为不足无法突破", {0, 0}, {200, 400});
    text.SetVerticalAlign(engine::TextVerticalAlign::Top);
    SDL_Surface& surface = Capture();
    // More than one line, none outside the 200-wide column.
    EXPECT_GT(CountInk(surface, ScreenRect({0, 100}, {200, 100}), background), 0);
    EXPECT_GT(CountInk(surface, ScreenRect({0, 0}, {200, 100}), background), 0);
    // The column ends at 100 and this rectangle runs from 110 to 290, so it sees a line that is
    // too wide but leaves a small gap for soft edges.
    EXPECT_EQ(CountInk(surface, ScreenRect({200, 100}, {180, 400}), background), 0);
}

// A text allowed to shrink keeps its size while its lines fit the box's
// height, shrinks as little as it must when they do not, and never below
// its minimum.
TEST(FitTextStyleTest, ShrinksOnlyAsFarAsTheHeightNeedsAndNoFurther) {
    engine::FontLibrary fonts;
    engine::TextStyle style;
    style.pixelSize = 40;
    style.wrapWidth = 300;
    style.minPixelSize = 16;
    const std::string longText = "修为不足无法突破修为不足无法突破修为不足无法突破修为不足无法突破";
    // The height at the full 40 pixels is measured and not written down, so the test does not
    // depend on the metrics of one font.
    const int full = engine::LayOutText(fonts, longText, style).height;

    EXPECT_EQ(engine::FitTextStyle(fonts, "修为", style, 60).pixelSize, 40) << "it fits as it is";
    const engine::TextStyle fitted = engine::FitTextStyle(fonts, longText, style, static_cast<float>(full) / 2);
    EXPECT_LT(fitted.pixelSize, 40);
    EXPECT_GE(fitted.pixelSize, 16);
    // Heights are whole numbers, so the integer half is the same limit as the float one passed
    // above: for a full height of 101, fitting in 50.5 means 50 or less.
    EXPECT_LE(engine::LayOutText(fonts, longText, fitted).height, full / 2) << "its lines fit";
    engine::TextStyle larger = fitted;
    // Leaves room for a search that moves in steps of about a twentieth. A fitted size of 30 is
    // compared with 30 + 1 + 1 = 32, so a result may fall slightly short of the largest size that
    // fits.
    larger.pixelSize = fitted.pixelSize + std::max(1, fitted.pixelSize / 20) + 1;
    EXPECT_GT(engine::LayOutText(fonts, longText, larger).height, full / 2) << "no larger size would fit";
    // No size fits a height of 1. The minimum wins over the height, and the text is allowed to
    // overflow.
    EXPECT_EQ(engine::FitTextStyle(fonts, longText, style, 1).pixelSize, 16) << "never below the minimum";
    // Zero switches shrinking off, so the size stays at 40 even though the text cannot fit.
    style.minPixelSize = 0;
    EXPECT_EQ(engine::FitTextStyle(fonts, longText, style, 1).pixelSize, 40)
        << "a text without a minimum never shrinks";
}

TEST_F(TextRenderingTest, TheCacheKeepsLaidOutTextsAcrossFramesFadesAndMoves) {
    engine::Text& text = AddText("炼气期 3阶");
    Capture();
    EXPECT_EQ(Cache().Misses(), 1u);
    EXPECT_EQ(Cache().Size(), 1u);

    Capture();
    // Neither the fade nor the move may lead to a new layout: this frame and the unchanged one
    // before it give the two hits.
    text.SetAlpha(0.5f);
    text.GetObject().SetLocalPosition({50, -200});
    Capture();
    EXPECT_EQ(Cache().Hits(), 2u);
    EXPECT_EQ(Cache().Misses(), 1u);

    // The new text is the second miss and the new colour the third. The size of 3 shows that the
    // older entries stay in the cache when the text no longer uses them.
    text.SetText("炼气期 4阶");
    Capture();
    text.SetColor({0, 1, 0, 0.5f});
    Capture();
    EXPECT_EQ(Cache().Misses(), 3u);
    EXPECT_EQ(Cache().Size(), 3u);
}

TEST_F(TextRenderingTest, WithoutTheCacheNothingIsKept) {
    // Switched off before the first capture, so no entry can have been stored earlier. The text
    // must still be drawn.
    headless->GetRenderer().SetTextCaching(engine::TextCaching::Off);
    AddText("炼气期 3阶");
    SDL_Surface& surface = Capture();
    EXPECT_GT(CountInk(surface, ScreenRect({0, 0}, {800, 100}), background), 0);
    EXPECT_EQ(Cache().Size(), 0u);
    EXPECT_EQ(Cache().Hits(), 0u);
}

TEST_F(TextRenderingTest, OutlineAndShadowWidenTheInk) {
    engine::Text& text = AddText("一");
    text.SetFontSize(80);
    // The plain count has to be taken before the outline and shadow are set, as both are measured
    // on the same Text.
    const int plain = CountInk(Capture(), ScreenRect({0, 0}, {800, 100}), background);
    text.SetOutline(4, {0, 0, 0.6f, 1});
    text.SetShadow({0, -6}, {0.5f, 0, 0, 1});
    const int decorated = CountInk(Capture(), ScreenRect({0, 0}, {800, 100}), background);
    EXPECT_GT(decorated, plain * 2);
}

TEST(FontLibraryTest, AMissingFontIsAnErrorNamingThePath) {
    engine::FontLibrary fonts("/nonexistent/fonts/missing.ttc");
    try {
        // The constructor stands outside the try block: a bad path must not throw until the font
        // is checked.
        fonts.Check();
        FAIL() << "no error";
    } catch (const engine::FontError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/fonts/missing.ttc"), std::string::npos) << e.what();
    }
}

TEST(FontLibraryTest, AFileThatIsNoFontIsAnErrorNamingThePath) {
    // The manifest exists and can be read, so the error has to come from opening it as a font.
    engine::FontLibrary fonts(testsupport::ShippedAssets() / "manifest.json");
    EXPECT_THROW(fonts.Check(), engine::FontError);
}

TEST(FontLibraryTest, TheDefaultFontHasChineseGlyphs) {
    engine::FontLibrary fonts;
    TTF_Font& font = fonts.Get(24);
    // Asks the font itself, because counting ink cannot tell a real glyph from the box drawn for a
    // missing one.
    EXPECT_TRUE(TTF_GlyphIsProvided32(&font, U'修'));
    EXPECT_TRUE(TTF_GlyphIsProvided32(&font, U'劫'));
}

class MissingFontTest : public uitest::UiTest {
protected:
    // Static because it is called for the base class argument, before any part of this object is
    // constructed.
    static engine::HeadlessOptions Options() {
        engine::HeadlessOptions options;
        options.fontPath = "/nonexistent/fonts/missing.ttc";
        return options;
    }
    MissingFontTest() : UiTest(Options()) {}
};

TEST_F(MissingFontTest, TextIsSkippedAndTheFontLoggedOnce) {
    Rect(*canvasObject, "Text", {0, 0}, {800, 100}).AddBehaviour<engine::Text>()->SetText("修为");
    Capture();
    // The second frame meets the missing font again and must not add a second log entry.
    Capture();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/nonexistent/fonts/missing.ttc"));
}

} // namespace
