#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <string>

#include "engine/backend.h"
#include "engine/frame/frame_composer.h"
#include "engine/render/font_library.h"
#include "engine/render/screenshot_plan.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/sdl_renderer.h"

namespace engine {

// SDL's video cannot start: there is no display to open a window on.
class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How the window is drawn. Gpu: SDL's accelerated renderer, the whole frame
// drawn and presented whenever it changed. Software: the software renderer
// on the window's own surface (shared memory with the display server), only
// the changed rectangles drawn and presented. Auto: the accelerated renderer
// where the machine has a real GPU, the surface where OpenGL would be a
// CPU rasteriser (llvmpipe, softpipe, swrast) or is missing.
enum class RendererChoice { Auto, Gpu, Software };

// "auto", "gpu", "software"; null for anything else.
std::optional<RendererChoice> ParseRendererChoice(std::string_view name);

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "修仙";
    std::filesystem::path fontPath = FontLibrary::DefaultPath;
    ScreenshotPlan screenshots;
    RendererChoice renderer = RendererChoice::Auto;
};

// The desktop window: a resizable SDL window drawn as RendererChoice says,
// vsync off because the loop paces itself on the real clock. A frame whose
// drawing equals the one on screen draws and presents nothing; expose,
// resize and screenshot frames are drawn whole. Events: quit, resize (the canvas
// refits and letterboxes), focus and minimise (Application::SetFocused;
// nothing is drawn while minimised), mouse and touch as the pointer. It
// reports the display's dpi to the application and keeps the screen saver
// off while the game asks the screen never to sleep.
class WindowBackend final : public RealtimeBackend {
public:
    // Throws NoDisplayError when SDL's video cannot start, runtime_error
    // naming SDL's reason for any other failure.
    explicit WindowBackend(WindowOptions options = {});
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    void PollEvents(Runtime& runtime) override;
    void Draw(Runtime& runtime) override;

    // Writes what the window shows (read back from the renderer) as PNG.
    bool SaveScreenshot(const std::filesystem::path& file);
    SdlRenderer& GetRenderer() { return *m_renderer; }
    // Whether the window is drawn through its surface (the software path).
    bool DrawsOnSurface() const { return m_onSurface; }
    // What the last drawn frame changed.
    const FrameUpdate& LastUpdate() const { return m_lastUpdate; }
    bool IsMinimised() const { return m_minimised; }
    // The parent of native dialogs (an error before any page exists).
    SDL_Window* Window() const { return m_window.get(); }

private:
    Vec2 ToPixels(int x, int y) const;
    bool StartAccelerated(RendererChoice choice);
    // The software renderer over the window's current surface.
    void StartOnSurface();

    WindowOptions m_options;
    WindowPtr m_window;
    std::unique_ptr<SdlRenderer> m_renderer;
    FrameComposer m_composer;
    FrameUpdate m_lastUpdate;
    bool m_onSurface = false;
    bool m_surfaceStale = false; // resized: the surface must be fetched anew
    Vec2 m_lastPointer;
    int m_screenSaverState = -1; // unknown, 0 allowed, 1 held off
    bool m_dpiReported = false;
    bool m_minimised = false;
    bool m_videoStarted = false;
};

} // namespace engine
