/*
 * Opens an SDL window and shows the game's frames in it, through either the accelerated renderer
 * or a software renderer over the window's surface. The constructor settles on one path, and
 * m_onSurface records it for PollEvents and Draw. PollEvents turns SDL events into calls on Input
 * and the application, and invalidates the composer when the picture must be drawn again. Draw
 * lets the composer work out what changed and presents if anything did. A resize or a failed
 * present on the surface path sets m_surfaceStale, and the next PollEvents then rebuilds the
 * surface and its renderer.
 */
#include "engine/frame/window_backend.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/frame/frame_drawer.h"
#include "engine/render/screen.h"
#include "engine/runtime.h"

namespace engine {

namespace {

// An unset variable and an empty one look the same to the caller.
std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Whether the kernel offers any GPU device to draw with. Without one
// OpenGL can only be a CPU rasteriser, found out here without loading it.
bool HasGpuDevice() {
    // With the error code passed in, a missing or unreadable directory gives an empty loop instead
    // of an exception, and the answer is false.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        // Both tests match a prefix only: "renderD128" and "card0" count, "by-path" does not.
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) {
            return true;
        }
    }
    return false;
}

// The OpenGL implementation's own name of the current context's renderer;
// empty when the renderer does not draw through OpenGL.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // The prefix test lets through "opengl" as well as names like "opengles2". Under other drivers
    // there may be no OpenGL context to ask.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::string_view(info.name).rfind("opengl", 0) != 0) {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GlRenderer = 0x1F01;
    auto* get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get != nullptr ? get(GlRenderer) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

// Taken by value because it is lowercased in place. An empty name matches nothing, so a renderer
// that gives no OpenGL name is not taken for a CPU rasteriser.
bool IsCpuRasteriser(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
           name.find("swrast") != std::string::npos || name.find("software rasterizer") != std::string::npos;
}

std::string RendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // The result is not checked: info starts zeroed, so a failed call leaves the name null and "?"
    // is returned.
    SDL_GetRendererInfo(renderer, &info);
    return info.name != nullptr ? info.name : "?";
}

} // namespace

// The match is exact and case-sensitive: "GPU" gives nullopt.
std::optional<RendererChoice> ParseRendererChoice(std::string_view name) {
    if (name == "auto") {
        return RendererChoice::Auto;
    }
    if (name == "gpu") {
        return RendererChoice::Gpu;
    }
    if (name == "software") {
        return RendererChoice::Software;
    }
    return std::nullopt;
}

// A constructor that throws never runs the destructor, so each failure after SDL's video has
// started must shut it down again before throwing.
WindowBackend::WindowBackend(WindowOptions options) : m_options(std::move(options)) {
    // Without a display SDL would settle for its invisible "offscreen" or
    // "dummy" drivers and the game would run unseen; those count only when
    // asked for by name (the tests do).
    const std::string requested = EnvOrEmpty("SDL_VIDEODRIVER");
    if (requested.empty() && EnvOrEmpty("DISPLAY").empty() && EnvOrEmpty("WAYLAND_DISPLAY").empty()) {
        throw NoDisplayError("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw NoDisplayError(std::string("no display: SDL video cannot start: ") + SDL_GetError());
    }
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    // The same driver passes when SDL_VIDEODRIVER named it, which is why the requested name is
    // compared and not just tested for being set.
    if ((driver == "offscreen" || driver == "dummy") && requested != driver) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoDisplayError("no display: SDL found only its '" + driver + "' video driver");
    }
    m_videoStarted = true;
    // SDL reads this hint when a renderer is created, so it has to be set before StartAccelerated.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    m_window.reset(SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    m_options.width, m_options.height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!m_window) {
        // Copied before the shutdown below, which may replace SDL's error text.
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_videoStarted = false;
        throw NoDisplayError("no display: the window cannot be opened: " + reason);
    }
    const RendererChoice choice = m_options.renderer;
    // The order of the tests matters: Software, and Auto without a GPU device, never create an
    // accelerated renderer. Gpu always tries one, yet it too ends up on the surface when
    // StartAccelerated returns false.
    if (choice == RendererChoice::Software || (choice == RendererChoice::Auto && !HasGpuDevice()) ||
        !StartAccelerated(choice)) {
        try {
            StartOnSurface();
        } catch (...) {
            // The renderer and window must go while video is still up. Left to the members' own
            // destructors, they would be released after SDL_QuitSubSystem.
            m_renderer.reset();
            m_window.reset();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            m_videoStarted = false;
            throw;
        }
    }
    EngineLog::Info(std::string("window on video driver '") + SDL_GetCurrentVideoDriver() + "', " +
                    (m_onSurface ? "drawn in software on the window surface"
                                 : "renderer '" + RendererName(m_renderer->Native()) + "'"));
}

// Returns false without touching m_renderer. The local handle then releases the rejected renderer
// before the constructor goes on to StartOnSurface, so the window is free for its surface.
bool WindowBackend::StartAccelerated(RendererChoice choice) {
    SdlRendererPtr renderer(SDL_CreateRenderer(m_window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer) {
        EngineLog::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        return false;
    }
    // Only Auto turns down a CPU rasteriser; an explicit Gpu keeps whatever accelerated renderer
    // SDL created.
    if (choice == RendererChoice::Auto) {
        const std::string gl = GlRendererName(renderer.get());
        if (IsCpuRasteriser(gl)) {
            EngineLog::Info("OpenGL is the CPU rasteriser '" + gl + "': drawing on the window surface instead");
            return false;
        }
    }
    m_renderer = std::make_unique<SdlRenderer>(std::move(renderer), m_options.fontPath);
    m_onSurface = false;
    return true;
}

// Runs at start-up and again from PollEvents whenever the surface is stale. It replaces the whole
// SdlRenderer, so references from GetRenderer do not outlive a resize on this path.
void WindowBackend::StartOnSurface() {
    // The surface is the display server's shared memory, not a texture of
    // some renderer behind SDL's back.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The old renderer draws into the old surface, which SDL may free when asked for the new one,
    // so it has to go first.
    m_renderer.reset();
    SDL_Surface* surface = SDL_GetWindowSurface(m_window.get());
    // A null surface leaves the handle empty, so both failures end in the one throw below.
    SdlRendererPtr software(surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr);
    if (!software) {
        throw std::runtime_error(std::string("the window's renderer cannot start: ") + SDL_GetError());
    }
    m_renderer = std::make_unique<SdlRenderer>(std::move(software), m_options.fontPath);
    m_onSurface = true;
    m_surfaceStale = false;
    // The new surface does not hold the last picture, so drawing only the changes would leave the
    // rest of it unpainted.
    m_composer.Invalidate();
}

WindowBackend::~WindowBackend() {
    // Reverse order of set-up: textures and renderer, window, video.
    m_renderer.reset();
    m_window.reset();
    if (m_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// SDL gives mouse positions in window units, while the game works in output pixels, which differ
// on high-DPI displays. With a window 540 wide and an output of 1080, x = 100 becomes 200. A
// window size of zero falls back to a scale of 1 instead of dividing by it.
Vec2 WindowBackend::ToPixels(int x, int y) const {
    int windowW = 0;
    int windowH = 0;
    SDL_GetWindowSize(m_window.get(), &windowW, &windowH);
    const float sx = windowW > 0 ? static_cast<float>(m_renderer->OutputWidth()) / static_cast<float>(windowW) : 1.0f;
    const float sy = windowH > 0 ? static_cast<float>(m_renderer->OutputHeight()) / static_cast<float>(windowH) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

void WindowBackend::PollEvents(Runtime& runtime) {
    Input& input = runtime.GetService<Input>();
    Application& app = runtime.GetApplication();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            app.Quit();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                app.SetFocused(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                app.SetFocused(false);
                // The button may be released over another window and never reported here, so the
                // press is cancelled now.
                input.PointerLost();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                m_minimised = true;
                app.SetFocused(false);
                input.PointerLost();
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
                m_minimised = false;
                m_composer.Invalidate();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                m_composer.Invalidate();
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // Stays false on the accelerated path, which has no window surface to fetch. The
                // rebuild waits until the event loop ends, so several size changes in one poll
                // cost one rebuild.
                m_surfaceStale = m_onSurface;
                m_composer.Invalidate();
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                m_lastPointer = ToPixels(event.button.x, event.button.y);
                input.PointerDown(m_lastPointer);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                m_lastPointer = ToPixels(event.button.x, event.button.y);
                input.PointerUp(m_lastPointer);
            }
            break;
        case SDL_MOUSEMOTION:
            m_lastPointer = ToPixels(event.motion.x, event.motion.y);
            input.PointerMove(m_lastPointer);
            break;
        case SDL_MOUSEWHEEL: {
            float steps = event.wheel.preciseY;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                steps = -steps;
            }
            // The wheel acts at the last position kept from a button or motion event.
            input.Wheel(m_lastPointer, steps);
            break;
        }
        default:
            break;
        }
    }
    // Must come before SetSize, which takes its numbers from the renderer created here. A failure
    // throws out of PollEvents.
    if (m_surfaceStale) {
        StartOnSurface();
    }
    runtime.GetService<Screen>().SetSize(m_renderer->OutputWidth(), m_renderer->OutputHeight());

    if (!m_dpiReported) {
        // Set before the query, so the dpi is asked for once even if SDL cannot tell it.
        m_dpiReported = true;
        float dpi = 0;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(m_window.get()), &dpi, nullptr, nullptr) == 0 && dpi > 0) {
            app.SetScreenDpi(dpi);
        }
    }
    const int holdOff = app.ScreenSleepTimeout() == SleepTimeout::NeverSleep ? 1 : 0;
    // The state starts at -1, which equals neither value, so the first poll always tells SDL;
    // later ones do so only on a change.
    if (holdOff != m_screenSaverState) {
        m_screenSaverState = holdOff;
        if (holdOff == 1) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
    }
}

void WindowBackend::Draw(Runtime& runtime) {
    if (m_minimised) {
        return;
    }
    const std::int64_t frame = runtime.GetTime().FrameCount();
    const bool screenshot = m_options.screenshots.Wants(frame);
    // The accelerated renderer's back buffer is undefined after a present:
    // a frame that changed anything is drawn whole there.
    const Redraw redraw = screenshot ? Redraw::Everything : m_onSurface ? Redraw::Changed : Redraw::WholeIfChanged;
    m_lastUpdate = m_composer.Compose(runtime.GetScenes(), *m_renderer, redraw);
    // Read back before presenting, since the accelerated back buffer is undefined afterwards.
    // Redraw::Everything has made sure that the whole frame is there.
    if (screenshot) {
        SaveScreenshot(m_options.screenshots.PathFor(frame));
    }
    if (m_lastUpdate.kind == FrameUpdate::Kind::Nothing) {
        return;
    }
    if (!m_onSurface) {
        SDL_RenderPresent(m_renderer->Native());
        return;
    }
    if (SDL_UpdateWindowSurfaceRects(m_window.get(), m_lastUpdate.areas.data(),
                                     static_cast<int>(m_lastUpdate.areas.size())) != 0) {
        EngineLog::Warning(std::string("the window surface cannot be shown: ") + SDL_GetError());
        // The next PollEvents fetches a new surface and invalidates the composer, so the lost
        // frame is drawn again whole.
        m_surfaceStale = true;
    }
}

bool WindowBackend::SaveScreenshot(const std::filesystem::path& file) {
    // A null result means the pixels could not be read, and it returns false without writing a
    // file.
    SurfacePtr pixels = m_renderer->ReadPixels();
    return pixels && SavePng(*pixels, file);
}

} // namespace engine
