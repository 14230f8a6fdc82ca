#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/sdl_handles.h"

namespace engine {

// An image that widgets and sprite renderers draw: an SVG or a PNG file read
// through SDL_image. Its natural size is its size in pixels, which the
// engine treats as reference units (a sprite authored 400 wide covers 400 of
// the canvas's 1080). A vector sprite keeps only its source, sized as it
// declares, so that it is rasterised sharp once at each size it is drawn at;
// renderers make textures from it lazily, one set per renderer.
class Sprite {
public:
    static constexpr std::string_view Kind = "sprite";
    // Larger images are refused on import (from the size they declare,
    // before any pixel is made) and vectors are never drawn larger.
    static constexpr int MaxSide = 4096;
    static constexpr std::size_t MaxFileBytes = std::size_t{16} << 20;

    // Throws AssetError naming the file when it cannot be read or decoded,
    // is empty, or is larger than MaxSide on a side.
    static std::shared_ptr<Sprite> Import(const std::filesystem::path& file);
    // A bitmap sprite over a surface made elsewhere (generated images, tests).
    static std::shared_ptr<Sprite> FromSurface(SurfacePtr surface, std::string name);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsVector() const { return !m_svg.empty(); }
    // The file it came from, for messages.
    const std::string& Name() const { return m_name; }
    // Unique for the process: renderers key their textures by it.
    std::uint64_t Id() const { return m_id; }

    // The pixels of a bitmap sprite (a vector keeps only its source: ask
    // Rasterize for pixels).
    const SDL_Surface& Surface() const { return *m_surface; }
    // A new ARGB raster at `scale` times the natural size: vectors are drawn
    // anew, bitmaps are copied at their own size (scale ignored). Null, with
    // the error logged, if SDL_image fails.
    SurfacePtr Rasterize(float scale) const;
    // A vector drawn to fit within w×h keeping its shape (a bitmap: a copy
    // at its own size); null, with the error logged, if SDL_image fails.
    SurfacePtr RasterizeTo(int w, int h) const;

private:
    Sprite() = default;

    std::string m_name;
    std::string m_svg;
    SurfacePtr m_surface;
    int m_width = 0;
    int m_height = 0;
    std::uint64_t m_id = 0;
};

} // namespace engine
