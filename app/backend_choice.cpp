/*
 * Turns the parsed flags into an engine backend and points a new runtime at the game's assets. The
 * font is resolved and checked first, then one of two settings structs is filled and the
 * screenshot plan moves into it. main builds the runtime from the result and calls PrepareDrawing
 * on it before the first scene loads.
 */
#include "app/backend_choice.h"

#include <set>

#include "engine/frame/headless_backend.h"
#include "engine/render/sprite_library.h"
#include "engine/frame/window_backend.h"
#include "engine/runtime.h"
#include "engine/ui/ui_types.h"

std::unique_ptr<engine::Backend> MakeBackend(const AppOptions& options) {
    // The set drops repeated frames: 1,60,60 leaves 1 and 60.
    engine::ScreenshotPlan screenshots(
        options.screenshotDir, std::set<std::int64_t>(options.screenshotAt.begin(), options.screenshotAt.end()));
    const std::filesystem::path font = options.font.empty() ? engine::FontLibrary::DefaultPath : options.font;
    // No text can be shown without the font: say so before anything starts.
    engine::FontLibrary(font).Check();
    if (options.headless) {
        engine::HeadlessOptions headless;
        headless.width = options.windowWidth;
        headless.height = options.windowHeight;
        headless.fontPath = font;
        headless.screenshots = std::move(screenshots);
        return std::make_unique<engine::HeadlessBackend>(std::move(headless));
    }
    engine::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fontPath = font;
    window.screenshots = std::move(screenshots);
    // The renderer flag does not apply to the headless branch.
    window.renderer = engine::ParseRendererChoice(options.renderer).value_or(engine::RendererChoice::Auto);
    return std::make_unique<engine::WindowBackend>(std::move(window));
}

void PrepareDrawing(engine::Runtime& runtime, const AppOptions& options) {
    engine::RegisterUiTypes();
    runtime.GetService<engine::SpriteLibrary>().SetAssetRoot(options.assets);
}
