#pragma once

#include <SDL.h>

#include "engine/math.h"

namespace engine {

// Paints `coverage` (a white glyph raster whose alpha is the coverage) onto
// the ARGB surface `dst` at (x, y) in `tint`, with the "over" operator on
// straight (non-premultiplied) alpha: SDL's own blit darkens edges drawn
// onto transparent pixels.
void BlendCoverage(SDL_Surface& dst, SDL_Surface& coverage, int x, int y, Color tint);

// The same blend worked out pixel by pixel, with nothing reused: the
// reference BlendCoverage must match bit for bit.
void BlendCoverageEachPixel(SDL_Surface& dst, SDL_Surface& coverage, int x, int y, Color tint);

} // namespace engine
