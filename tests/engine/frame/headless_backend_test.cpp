/*
 * Renders the demo page and a small world scene without a window and judges the result by reading
 * pixels. The fixture builds the page from its shipped JSON under the canvas; tests change a
 * behaviour, call Capture to draw a frame and then sample colours at places worked out from the
 * objects' screen rectangles. PixelAt takes no surface, so a Capture has to come before it after
 * each change. Colour comparisons carry tolerances, and some tests leave images in the artifact
 * folder.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/shipped_package.h"

using engine::Color;
using engine::Vec2;

namespace {

// The viewport is fitted to 540 by 960, so the result matches pixels only in a capture of that
// size.
engine::RectF ScreenRectOf(engine::SceneObject& object) {
    const engine::Viewport viewport = engine::Viewport::Fit(540, 960);
    return engine::UiTree::NodeOf(object, viewport)->ScreenRect(viewport);
}

class DemoPageTest : public uitest::UiTest {
protected:
    DemoPageTest() {
        const std::filesystem::path file = testsupport::ShippedAssets() / "ui" / "demo_page.json";
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        page = &engine::SceneLoader::Instantiate(nlohmann::json::parse(text.str()), *canvasObject, file.string());
    }
    // The path must exist on the page, because the result is dereferenced without a check.
    engine::SceneObject& Find(const char* path) { return *page->Find(path); }

    // Set once in the constructor and not owned here; the page hangs under the canvas object.
    engine::SceneObject* page = nullptr;
};

TEST_F(DemoPageTest, RendersWithoutErrorsAndIsSavedForALook) {
    const std::filesystem::path file = std::filesystem::path(uitest::ArtifactDir()) / "demo_page.png";
    // Removes an image left by an earlier run, which would otherwise satisfy the check below.
    std::filesystem::remove(file);
    ASSERT_TRUE(headless->SaveScreenshot(*runtime, file));
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(DemoPageTest, TheButtonIsJadeBesideItsLabelAndDarkensWhenPressed) {
    engine::RectF rect = ScreenRectOf(Find("Btn_Break"));
    // Left of the label, on the button's body.
    const Vec2 body{rect.x + rect.w * 0.18f, rect.y + rect.h * 0.6f};
    Capture();
    const Color normal = PixelAt(body);
    EXPECT_GT(normal.g, normal.r + 0.15f) << normal.r << "," << normal.g << "," << normal.b;
    EXPECT_GT(normal.g, normal.b);

    // The press is begun and not ended, so the next capture shows the button held down.
    Find("Btn_Break").GetBehaviour<engine::Button>()->BeginPress();
    Capture();
    const Color pressed = PixelAt(body);
    // Pressing multiplies the colour by about 0.78: a green of 0.50 would drop to 0.39.
    EXPECT_NEAR(pressed.g, normal.g * 0.78f, 0.03f);
}

TEST_F(DemoPageTest, TextsHaveInkInsideTheirRectangles) {
    for (const char* path :
         {"TopPanel/Tex_Xiuwei", "TopPanel/Plaque/Tex_XiuweiNick", "InfoPanel/Tex_Rich", "Btn_Break/Text"}) {
        SCOPED_TRACE(path);
        engine::SceneObject& object = Find(path);
        engine::Text* text = object.GetBehaviour<engine::Text>();
        const engine::RectF rect = ScreenRectOf(object);
        const std::string content = text->GetText();
        SDL_Surface& with = Capture();
        // The colours are copied out before the second Capture, so the comparison does not depend
        // on the first surface keeping its pixels.
        std::vector<Color> inked;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.h); ++y) {
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.w); ++x) {
                inked.push_back(engine::HeadlessBackend::ReadPixel(with, x, y));
            }
        }
        // With the text emptied and all else equal, the pixels that differ are the text's ink.
        text->SetText("");
        SDL_Surface& without = Capture();
        int differing = 0;
        // Walks the saved colours in step with the loops, which must visit the pixels in the same
        // order as the loops that filled them.
        std::size_t i = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.h); ++y) {
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.w); ++x) {
                differing += uitest::Near(inked[i++], engine::HeadlessBackend::ReadPixel(without, x, y), 0.06f) ? 0 : 1;
            }
        }
        EXPECT_GT(differing, 100);
        // Puts the text back so that the next path is tested on the full page.
        text->SetText(content);
    }
}

TEST_F(DemoPageTest, TheRichLineShowsItsGreenRun) {
    engine::SceneObject& object = Find("InfoPanel/Tex_Rich");
    const engine::RectF rect = ScreenRectOf(object);
    SDL_Surface& surface = Capture();
    int green = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.h); ++y) {
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.w); ++x) {
            // The run's colour is a green of 128 out of 255, about 0.5, with no red or blue; the
            // tolerance leaves out most blended glyph edges.
            green +=
                uitest::Near(engine::HeadlessBackend::ReadPixel(surface, x, y), {0, 128.0f / 255, 0, 1}, 0.06f) ? 1 : 0;
        }
    }
    EXPECT_GT(green, 20);
}

TEST_F(DemoPageTest, TheSliderFillCoversTheValuesShareOfTheBar) {
    engine::SceneObject& bar = Find("TopPanel/Sli_Exp");
    engine::Slider* slider = bar.GetBehaviour<engine::Slider>();
    const engine::RectF area = ScreenRectOf(*bar.Find("Fill Area"));
    // The percent label is hidden so that its glyphs cannot disturb the row of pixels that is
    // sampled.
    bar.Find("Tex_Percent")->SetActive(false);
    // Scans the middle row of the bar for the last clearly green pixel and turns its right edge
    // into a share of the width. With the area at x 100 and 200 wide, a last pixel of 149 gives
    // (149 + 1 - 100) / 200 = 0.25. With no green at all, last stays -1 and the share is zero or
    // less, which the check for an empty bar accepts.
    auto filledShare = [&] {
        SDL_Surface& surface = Capture();
        const int y = static_cast<int>(area.y + area.h / 2);
        int last = -1;
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x) {
            const Color c = engine::HeadlessBackend::ReadPixel(surface, x, y);
            if (c.g > 0.35f && c.g > c.r + 0.1f) {
                last = x;
            }
        }
        return (static_cast<float>(last) + 1 - area.x) / area.w;
    };
    EXPECT_NEAR(filledShare(), slider->NormalizedValue(), 0.03f);
    slider->SetValue(slider->MaxValue() * 0.25f);
    EXPECT_NEAR(filledShare(), 0.25f, 0.03f);
    slider->SetValue(0);
    EXPECT_LE(filledShare(), 0.01f);
}

TEST_F(DemoPageTest, AGroupFadesTheWholePage) {
    engine::RectF rect = ScreenRectOf(Find("Btn_Break"));
    const Vec2 body{rect.x + rect.w * 0.18f, rect.y + rect.h * 0.6f};
    // The comma operator runs the capture first and then yields the pixel read from it.
    const Color shown = (Capture(), PixelAt(body));
    page->AddBehaviour<engine::CanvasGroup>()->SetAlpha(0);
    const Color hidden = (Capture(), PixelAt(body));
    EXPECT_FALSE(uitest::Near(shown, hidden, 0.05f));
    // At alpha 0 the spot must show the bare background behind the page, not just a dimmer button.
    EXPECT_TRUE(uitest::Near(hidden, {0.05f, 0.07f, 0.08f, 1}, 0.02f));
}

TEST_F(DemoPageTest, ScreenshotsAreWrittenAtThePlannedFrames) {
    const std::filesystem::path dir = std::filesystem::path(uitest::ArtifactDir()) / "planned";
    // Frames from an earlier run would make the existence checks meaningless.
    std::filesystem::remove_all(dir);
    engine::HeadlessOptions options;
    options.screenshots = engine::ScreenshotPlan(dir, {2, 4});
    engine::Runtime planned(std::make_unique<engine::HeadlessBackend>(options));
    engine::SceneObject* root = planned.GetScenes().CreateObject("UIRoot");
    root->AddBehaviour<engine::Canvas>();
    // Frames are counted from 1, so five runs cover both planned frames and one after them, which
    // must not be saved.
    for (int i = 0; i < 5; ++i) {
        planned.RunFrame();
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "frame_000001.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "frame_000002.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "frame_000004.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "frame_000005.png"));
}

// World sprites draw under the UI through the camera, which a shake moves.
class WorldTest : public uitest::UiTest {};

TEST_F(WorldTest, SpritesDrawThroughTheCameraAndUnderTheUi) {
    engine::SceneObject* cameraObject = runtime->GetScenes().CreateObject("Main Camera");
    engine::Camera* camera = cameraObject->AddBehaviour<engine::Camera>();
    camera->SetBackground({0, 0, 0, 1});
    engine::SceneObject* figure = runtime->GetScenes().CreateObject("Figure");
    figure->SetLocalPosition({200, 0});
    auto* sprite = figure->AddBehaviour<engine::SpriteRenderer>();
    sprite->SetSprite(engine::Sprite::Import(testsupport::ShippedAssets() / "ui" / "button_round.svg"));
    // The tint multiplies the sprite's own colour, so whatever the image holds, green comes out
    // near zero and red remains.
    sprite->SetColor({1, 0, 0, 1});

    Capture();
    const Color atFigure = PixelAt(ScreenOf({200, 0}));
    EXPECT_GT(atFigure.r, 0.1f);
    EXPECT_LT(atFigure.g, 0.05f);
    EXPECT_TRUE(uitest::Near(PixelAt(ScreenOf({-200, 0})), {0, 0, 0, 1}));

    // Shaking the camera right moves the world left on screen.
    camera->SetShakeOffset({400, 0});
    // The figure at world x 200 less an offset of 400 lands where -200 is drawn without a shake,
    // the spot that was black before.
    Capture();
    EXPECT_GT(PixelAt(ScreenOf({-200, 0})).r, 0.1f);

    // The UI covers the world.
    camera->SetShakeOffset({});
    // Centred on the figure's unshaken place, so a sprite drawn over the UI would show red there
    // instead of blue.
    Box(*canvasObject, "Cover", {200, 0}, {300, 300}, {0, 0, 1, 1});
    Capture();
    EXPECT_TRUE(uitest::Near(PixelAt(ScreenOf({200, 0})), {0, 0, 1, 1}));
}

} // namespace
