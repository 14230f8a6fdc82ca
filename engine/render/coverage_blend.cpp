#include "engine/render/coverage_blend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace engine {
namespace {

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// One destination pixel `d` under a coverage byte `cover` in `tint`.
std::uint32_t Over(std::uint32_t cover, std::uint32_t d, const Color& tint) {
    const float sa = static_cast<float>(cover) / 255.0f * tint.a;
    if (sa <= 0) {
        return d;
    }
    const float da = static_cast<float>(d >> 24) / 255.0f;
    const float outA = sa + da * (1 - sa);
    const float keep = da * (1 - sa);
    const float dr = static_cast<float>((d >> 16) & 0xFF) / 255.0f;
    const float dg = static_cast<float>((d >> 8) & 0xFF) / 255.0f;
    const float db = static_cast<float>(d & 0xFF) / 255.0f;
    const float r = (tint.r * sa + dr * keep) / outA;
    const float g = (tint.g * sa + dg * keep) / outA;
    const float b = (tint.b * sa + db * keep) / outA;
    return (static_cast<std::uint32_t>(ToByte(outA)) << 24) | (static_cast<std::uint32_t>(ToByte(r)) << 16) |
           (static_cast<std::uint32_t>(ToByte(g)) << 8) | ToByte(b);
}

// Visits the pixels of `dst` under `coverage` with their coverage byte.
template <typename Blend> void EachCoveredPixel(SDL_Surface& dst, SDL_Surface& coverage, int x, int y, Blend blend) {
    if (SDL_MUSTLOCK(&coverage)) {
        SDL_LockSurface(&coverage);
    }
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(dst.w, x + coverage.w);
    const int y1 = std::min(dst.h, y + coverage.h);
    for (int py = y0; py < y1; ++py) {
        const auto* srcRow = static_cast<const std::uint32_t*>(coverage.pixels) +
                             static_cast<std::ptrdiff_t>(py - y) * (coverage.pitch / 4);
        auto* dstRow = static_cast<std::uint32_t*>(dst.pixels) + static_cast<std::ptrdiff_t>(py) * (dst.pitch / 4);
        for (int px = x0; px < x1; ++px) {
            const std::uint32_t cover = srcRow[px - x] >> 24;
            if (cover != 0) {
                dstRow[px] = blend(cover, dstRow[px]);
            }
        }
    }
    if (SDL_MUSTLOCK(&coverage)) {
        SDL_UnlockSurface(&coverage);
    }
}

} // namespace

void BlendCoverage(SDL_Surface& dst, SDL_Surface& coverage, int x, int y, Color tint) {
    // A text changing every frame is drawn anew each time, and its float
    // blend was most of that. The result depends only on the coverage byte
    // and the pixel beneath: most pixels lie on untouched (all-zero) ones or
    // on the same colour as the pixel before (a glyph's own outline or
    // shadow), so those are worked out once and reused.
    std::array<std::uint32_t, 256> onClear{};
    std::array<bool, 256> known{};
    std::uint32_t lastCover = 0;
    std::uint32_t lastBelow = 0;
    std::uint32_t lastResult = 0;
    bool haveLast = false;
    EachCoveredPixel(dst, coverage, x, y, [&](std::uint32_t cover, std::uint32_t d) {
        if (d == 0) {
            if (!known[cover]) {
                onClear[cover] = Over(cover, 0, tint);
                known[cover] = true;
            }
            return onClear[cover];
        }
        if (!haveLast || cover != lastCover || d != lastBelow) {
            lastCover = cover;
            lastBelow = d;
            lastResult = Over(cover, d, tint);
            haveLast = true;
        }
        return lastResult;
    });
}

void BlendCoverageEachPixel(SDL_Surface& dst, SDL_Surface& coverage, int x, int y, Color tint) {
    EachCoveredPixel(dst, coverage, x, y, [&](std::uint32_t cover, std::uint32_t d) { return Over(cover, d, tint); });
}

} // namespace engine
