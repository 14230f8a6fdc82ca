/*
 * Draws one demo page through the real window and compares it with the headless surface, then
 * checks which part of the window is redrawn as frames pass. Both tests build their scene with
 * BuildScene, run frames on the Runtime and ask the backend what it shows. The backend is moved
 * into the Runtime, so the tests keep a plain pointer to it, which is good only while that Runtime
 * lives. Where no display can be opened, the tests skip instead of failing.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/frame/headless_backend.h"
#include "engine/frame/window_backend.h"
#include "engine/runtime.h"
#include "engine/scene_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/shipped_package.h"

namespace {

// The demo page on a canvas.
void BuildScene(engine::Runtime& runtime) {
    engine::RegisterUiTypes();
    engine::SceneObject* root = runtime.GetScenes().CreateObject("UIRoot");
    root->AddBehaviour<engine::Canvas>();
    const std::filesystem::path file = testsupport::ShippedAssets() / "ui" / "demo_page.json";
    std::ifstream in(file);
    std::stringstream text;
    // If the file cannot be opened, the text stays empty and the JSON parser throws on it, so a
    // missing page fails the test instead of comparing two blank canvases.
    text << in.rdbuf();
    engine::SceneLoader::Instantiate(nlohmann::json::parse(text.str()), *root, file.string());
}

// The window needs a video driver: ctest names SDL's dummy one; under
// xvfb-run the X11 one serves. Without either, the test has nothing to open.
TEST(WindowBackendTest, TheWindowShowsWhatTheHeadlessSurfaceShows) {
    std::unique_ptr<engine::WindowBackend> window;
    try {
        window = std::make_unique<engine::WindowBackend>();
    } catch (const engine::NoDisplayError& e) {
        GTEST_SKIP() << e.what();
    }
    // Has to be taken before the move, which leaves window empty.
    engine::WindowBackend* raw = window.get();
    engine::Runtime runtime(std::move(window));
    runtime.GetApplication().SetTargetFrameRate(0);
    BuildScene(runtime);
    runtime.RunFrame();
    runtime.RunFrame();
    engine::SurfacePtr shown = raw->GetRenderer().ReadPixels();
    ASSERT_TRUE(shown);
    const std::filesystem::path file = std::filesystem::path(uitest::ArtifactDir()) / "window.png";
    EXPECT_TRUE(raw->SaveScreenshot(file));

    engine::Runtime headless(std::make_unique<engine::HeadlessBackend>());
    BuildScene(headless);
    auto& headlessBackend = static_cast<engine::HeadlessBackend&>(headless.GetBackend());
    // drawn is only a reference, so headless is kept alive until the pixels have been compared.
    SDL_Surface& drawn = headlessBackend.Capture(headless);
    headlessBackend.SaveScreenshot(headless, std::filesystem::path(uitest::ArtifactDir()) / "window_headless.png");
    // Flat spots: the sky, the jade panel, the parchment, the button's body.
    for (auto [x, y] : {std::pair{270, 8}, std::pair{120, 150}, std::pair{120, 300}, std::pair{200, 770}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_TRUE(uitest::Near(engine::HeadlessBackend::ReadPixel(*shown, x, y),
                                 engine::HeadlessBackend::ReadPixel(drawn, x, y), 0.04f));
    }
}

// Drawn in software the window draws on its surface, presents nothing for a
// still frame and only the changed area for a small change.
TEST(WindowBackendTest, InSoftwareAStillFrameDrawsNothingAndAChangeOnlyItsArea) {
    engine::WindowOptions options;
    options.renderer = engine::RendererChoice::Software;
    std::unique_ptr<engine::WindowBackend> window;
    try {
        window = std::make_unique<engine::WindowBackend>(options);
    } catch (const engine::NoDisplayError& e) {
        GTEST_SKIP() << e.what();
    }
    engine::WindowBackend* raw = window.get();
    engine::Runtime runtime(std::move(window));
    runtime.GetApplication().SetTargetFrameRate(0);
    BuildScene(runtime);
    EXPECT_TRUE(raw->DrawsOnSurface());
    runtime.RunFrame();
    EXPECT_EQ(raw->LastUpdate().kind, engine::FrameUpdate::Kind::Everything);
    // Two more frames pass before the check, so it is the third frame that must draw nothing; the
    // second is not checked.
    runtime.RunFrame();
    runtime.RunFrame();
    EXPECT_EQ(raw->LastUpdate().kind, engine::FrameUpdate::Kind::Nothing);

    engine::SceneObject* spot = runtime.GetScenes().FindObject("UIRoot")->CreateChild("Spot");
    spot->AddBehaviour<engine::RectTransform>()->SetSize({40, 40});
    spot->AddBehaviour<engine::Image>()->SetColor({1, 0, 0, 1});
    runtime.RunFrame();
    ASSERT_EQ(raw->LastUpdate().kind, engine::FrameUpdate::Kind::Areas);
    ASSERT_EQ(raw->LastUpdate().areas.size(), 1u);
    const SDL_Rect area = raw->LastUpdate().areas[0];
    // The box is 40 units wide and high, so a limit of 24 pixels holds only where the canvas is
    // scaled to 0.6 or less (24 / 40). Redrawing the whole window would exceed it.
    EXPECT_LE(area.w, 24);
    EXPECT_LE(area.h, 24);
    EXPECT_EQ(engine::ParseRendererChoice("software"), engine::RendererChoice::Software);
    // An unknown name gives no value instead of falling back to some renderer.
    EXPECT_EQ(engine::ParseRendererChoice("opengl"), std::nullopt);
}

} // namespace
