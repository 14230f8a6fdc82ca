#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/backend.h"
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

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "修仙";
    std::filesystem::path fontPath = FontLibrary::DefaultPath;
    ScreenshotPlan screenshots;
};

// The desktop window: a resizable SDL window with an accelerated renderer
// (the software one if acceleration is missing), vsync off because the
// loop paces itself on the real clock. Events: quit, resize (the canvas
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
    bool IsMinimised() const { return m_minimised; }
    // The parent of native dialogs (an error before any page exists).
    SDL_Window* Window() const { return m_window.get(); }

private:
    Vec2 ToPixels(int x, int y) const;

    WindowOptions m_options;
    WindowPtr m_window;
    std::unique_ptr<SdlRenderer> m_renderer;
    Vec2 m_lastPointer;
    int m_screenSaverState = -1; // unknown, 0 allowed, 1 held off
    bool m_dpiReported = false;
    bool m_minimised = false;
    bool m_videoStarted = false;
};

} // namespace engine
