#include "engine/frame/window_backend.h"

#include <cstdlib>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/frame/frame_drawer.h"
#include "engine/render/screen.h"
#include "engine/runtime.h"

namespace engine {

namespace {

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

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
    if ((driver == "offscreen" || driver == "dummy") && requested != driver) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoDisplayError("no display: SDL found only its '" + driver + "' video driver");
    }
    m_videoStarted = true;
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    m_window.reset(SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    m_options.width, m_options.height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!m_window) {
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_videoStarted = false;
        throw NoDisplayError("no display: the window cannot be opened: " + reason);
    }
    SdlRendererPtr renderer(SDL_CreateRenderer(m_window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer) {
        EngineLog::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        renderer.reset(SDL_CreateRenderer(m_window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer) {
        std::string reason = SDL_GetError();
        m_window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_videoStarted = false;
        throw std::runtime_error("the window's renderer cannot start: " + reason);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.get(), &info);
    EngineLog::Info(std::string("window on video driver '") + SDL_GetCurrentVideoDriver() + "', renderer '" +
                    (info.name != nullptr ? info.name : "?") + "'");
    m_renderer = std::make_unique<SdlRenderer>(std::move(renderer), m_options.fontPath);
}

WindowBackend::~WindowBackend() {
    // Reverse order of set-up: textures and renderer, window, video.
    m_renderer.reset();
    m_window.reset();
    if (m_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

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
            input.Wheel(m_lastPointer, steps);
            break;
        }
        default:
            break;
        }
    }
    runtime.GetService<Screen>().SetSize(m_renderer->OutputWidth(), m_renderer->OutputHeight());

    if (!m_dpiReported) {
        m_dpiReported = true;
        float dpi = 0;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(m_window.get()), &dpi, nullptr, nullptr) == 0 && dpi > 0) {
            app.SetScreenDpi(dpi);
        }
    }
    const int holdOff = app.ScreenSleepTimeout() == SleepTimeout::NeverSleep ? 1 : 0;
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
    FrameDrawer::Draw(runtime.GetScenes(), *m_renderer);
    const std::int64_t frame = runtime.GetTime().FrameCount();
    if (m_options.screenshots.Wants(frame)) {
        SaveScreenshot(m_options.screenshots.PathFor(frame));
    }
    SDL_RenderPresent(m_renderer->Native());
}

bool WindowBackend::SaveScreenshot(const std::filesystem::path& file) {
    SurfacePtr pixels = m_renderer->ReadPixels();
    return pixels && SavePng(*pixels, file);
}

} // namespace engine
