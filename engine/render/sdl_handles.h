#pragma once

#include <memory>

#include <SDL.h>

namespace engine {

// Owning handles of SDL objects, freed with the matching SDL call.
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct SdlTextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
struct SdlRendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct SdlWindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;

// A new 32-bit ARGB surface, transparent; null (with SDL's error set) on failure.
SurfacePtr CreateArgbSurface(int width, int height);
// The surface converted to 32-bit ARGB (the one format the engine composes in).
SurfacePtr ToArgb(SurfacePtr surface);

} // namespace engine
