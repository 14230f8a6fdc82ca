/*
 * Creates and converts the 32-bit ARGB surfaces, handing each back in an owning handle.
 */
#include "engine/render/sdl_handles.h"

namespace engine {

SurfacePtr CreateArgbSurface(int width, int height) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (surface) {
        SDL_FillRect(surface.get(), nullptr, 0);
        SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
    }
    return surface;
}

SurfacePtr ToArgb(SurfacePtr surface) {
    // Null passes through, and a surface already in ARGB is returned without a copy; otherwise the
    // old one is freed on return.
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        return surface;
    }
    return SurfacePtr(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

} // namespace engine
