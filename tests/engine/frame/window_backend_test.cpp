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
    SDL_Surface& drawn = headlessBackend.Capture(headless);
    headlessBackend.SaveScreenshot(headless, std::filesystem::path(uitest::ArtifactDir()) / "window_headless.png");
    // Flat spots: the sky, the jade panel, the parchment, the button's body.
    for (auto [x, y] : {std::pair{270, 8}, std::pair{120, 150}, std::pair{120, 300}, std::pair{200, 770}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_TRUE(uitest::Near(engine::HeadlessBackend::ReadPixel(*shown, x, y),
                                 engine::HeadlessBackend::ReadPixel(drawn, x, y), 0.04f));
    }
}

} // namespace
