#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/backend.h"
#include "engine/frame/frame_composer.h"
#include "engine/math.h"
#include "engine/render/font_library.h"
#include "engine/render/screenshot_plan.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/sdl_renderer.h"

namespace engine {

enum class HeadlessDraw { ScreenshotFramesOnly, EveryFrame };

struct HeadlessOptions {
    int width = 540;
    int height = 960;
    std::filesystem::path fontPath = FontLibrary::DefaultPath;
    ScreenshotPlan screenshots;
    // Drawing costs far more than a frame of game logic; a long headless
    // run draws only the frames it saves unless asked otherwise.
    HeadlessDraw draw = HeadlessDraw::ScreenshotFramesOnly;
    TextCaching textCaching = TextCaching::On;
};

// The backend without a display: the virtual clock, scripted input
// (HeadlessInput), and frames drawn with SDL's software renderer into an
// offscreen surface, from which screenshots are saved as PNG. Needs no
// video driver at all.
class HeadlessBackend final : public VirtualClockBackend {
public:
    explicit HeadlessBackend(HeadlessOptions options = {});
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    void PollEvents(Runtime& runtime) override;
    void Draw(Runtime& runtime) override;

    // Draws the scenes as they are now; the surface stays the backend's.
    SDL_Surface& Capture(Runtime& runtime);
    // Captures and writes a PNG; false with the error logged on failure.
    bool SaveScreenshot(Runtime& runtime, const std::filesystem::path& file);

    SDL_Surface& Surface() { return *m_surface; }
    SdlRenderer& GetRenderer() { return *m_renderer; }
    int Width() const { return m_options.width; }
    int Height() const { return m_options.height; }
    std::int64_t DrawnFrames() const { return m_drawnFrames; }
    // What the last drawn frame changed on the surface.
    const FrameUpdate& LastUpdate() const { return m_lastUpdate; }

    // The colour of one pixel of an ARGB surface (opaque black outside it).
    static Color ReadPixel(const SDL_Surface& surface, int x, int y);

private:
    HeadlessOptions m_options;
    SurfacePtr m_surface;
    std::unique_ptr<SdlRenderer> m_renderer;
    FrameComposer m_composer;
    FrameUpdate m_lastUpdate;
    std::int64_t m_drawnFrames = 0;
};

} // namespace engine
