#include "engine/render/sprite.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include <SDL_image.h>

#include "engine/assets/asset_error.h"
#include "engine/log.h"

namespace engine {
namespace {

std::uint64_t NextSpriteId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

bool LooksLikeSvg(const std::filesystem::path& file, const std::string& bytes) {
    std::string ext = file.extension().string();
    for (char& c : ext) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return ext == ".svg" || bytes.find("<svg") != std::string::npos;
}

SDL_RWops* ReadOnlyMemory(const std::string& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

} // namespace

std::shared_ptr<Sprite> Sprite::Import(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw AssetError("sprite file '" + file.string() + "' cannot be read");
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string bytes = buffer.str();

    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->m_name = file.string();
    sprite->m_id = NextSpriteId();
    SDL_RWops* rw = ReadOnlyMemory(bytes);
    const bool svg = LooksLikeSvg(file, bytes);
    SurfacePtr surface(svg ? IMG_LoadSVG_RW(rw) : IMG_Load_RW(rw, 0));
    SDL_RWclose(rw);
    surface = ToArgb(std::move(surface));
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        throw AssetError("sprite file '" + file.string() + "' cannot be decoded: " + IMG_GetError());
    }
    if (svg) {
        sprite->m_svg = std::move(bytes);
    }
    sprite->m_width = surface->w;
    sprite->m_height = surface->h;
    sprite->m_surface = std::move(surface);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromSurface(SurfacePtr surface, std::string name) {
    surface = ToArgb(std::move(surface));
    if (!surface) {
        throw AssetError("sprite '" + name + "' has no image: " + SDL_GetError());
    }
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->m_name = std::move(name);
    sprite->m_id = NextSpriteId();
    sprite->m_width = surface->w;
    sprite->m_height = surface->h;
    sprite->m_surface = std::move(surface);
    return sprite;
}

SurfacePtr Sprite::Rasterize(float scale) const {
    if (!IsVector()) {
        return SurfacePtr(SDL_DuplicateSurface(m_surface.get()));
    }
    const int w = std::max(1, static_cast<int>(std::ceil(static_cast<float>(m_width) * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(static_cast<float>(m_height) * scale)));
    SDL_RWops* rw = ReadOnlyMemory(m_svg);
    SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    surface = ToArgb(std::move(surface));
    if (!surface) {
        EngineLog::Error("sprite '" + m_name + "' cannot be rasterised at " + std::to_string(w) + "x" +
                         std::to_string(h) + ": " + IMG_GetError());
    }
    return surface;
}

} // namespace engine
