/*
 * Runs the engine without a window: frames are drawn by SDL's software renderer into a surface in
 * memory. PollEvents passes on the fixed screen size and any scripted input, Draw decides whether
 * the frame needs drawing, and Capture draws a frame in full for a PNG or for the caller. Both
 * drawing paths go through m_composer, so its record of the last frame matches what the surface
 * holds.
 */
#include "engine/frame/headless_backend.h"

#include <cstring>
#include <stdexcept>

#include "engine/input/headless_input.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/runtime.h"

namespace engine {

HeadlessBackend::HeadlessBackend(HeadlessOptions options) : m_options(std::move(options)) {
    if (m_options.width <= 0 || m_options.height <= 0) {
        throw std::invalid_argument("headless screen size must be positive, not " + std::to_string(m_options.width) +
                                    "x" + std::to_string(m_options.height));
    }
    m_surface = CreateArgbSurface(m_options.width, m_options.height);
    if (!m_surface) {
        throw std::runtime_error(std::string("headless surface cannot be made: ") + SDL_GetError());
    }
    SDL_SetSurfaceBlendMode(m_surface.get(), SDL_BLENDMODE_NONE);
    SdlRendererPtr software(SDL_CreateSoftwareRenderer(m_surface.get()));
    if (!software) {
        throw std::runtime_error(std::string("software renderer cannot start: ") + SDL_GetError());
    }
    m_renderer = std::make_unique<SdlRenderer>(std::move(software), m_options.fontPath, m_options.textCaching);
}

HeadlessBackend::~HeadlessBackend() {
    // The renderer draws into the surface without owning it, so it has to go first.
    m_renderer.reset();
    m_surface.reset();
}

void HeadlessBackend::PollEvents(Runtime& runtime) {
    runtime.GetService<Screen>().SetSize(m_options.width, m_options.height);
    // Scripted input is optional; without the service nothing is pumped.
    if (HeadlessInput* scripted = runtime.FindService<HeadlessInput>()) {
        scripted->Pump(runtime.GetService<Input>());
    }
}

void HeadlessBackend::Draw(Runtime& runtime) {
    const std::int64_t frame = runtime.GetTime().FrameCount();
    const bool wanted = m_options.screenshots.Wants(frame);
    // A frame wanted as a screenshot is drawn in every mode, others only with EveryFrame.
    if (!wanted && m_options.draw != HeadlessDraw::EveryFrame) {
        return;
    }
    if (wanted) {
        SavePng(Capture(runtime), m_options.screenshots.PathFor(frame));
        return;
    }
    // The surface keeps its pixels: only what changed is drawn again.
    m_lastUpdate = m_composer.Compose(runtime.GetScenes(), *m_renderer, Redraw::Changed);
    ++m_drawnFrames;
}

SDL_Surface& HeadlessBackend::Capture(Runtime& runtime) {
    m_lastUpdate = m_composer.Compose(runtime.GetScenes(), *m_renderer, Redraw::Everything);
    ++m_drawnFrames;
    // The backend's own surface, not a copy: the next drawn frame changes it.
    return *m_surface;
}

bool HeadlessBackend::SaveScreenshot(Runtime& runtime, const std::filesystem::path& file) {
    return SavePng(Capture(runtime), file);
}

Color HeadlessBackend::ReadPixel(const SDL_Surface& surface, int x, int y) {
    // Outside the surface, or where a pixel is not 4 bytes, the answer is opaque black.
    if (x < 0 || y < 0 || x >= surface.w || y >= surface.h || surface.format->BytesPerPixel != 4) {
        return {0, 0, 0, 1};
    }
    // Steps by pitch, since rows may be padded beyond width times 4, and widens first so that the
    // product does not overflow an int.
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
    std::uint32_t value = 0;
    std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    SDL_GetRGBA(value, surface.format, &r, &g, &b, &a);
    // Maps 0 to 255 onto 0 to 1: a byte of 51 becomes 0.2.
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

} // namespace engine
