/*
 * Turns image files or ready surfaces into sprites and makes pixel rasters from them on request.
 * An import reads the whole file, decides whether it is an SVG, checks the size it declares, and
 * only then hands the bytes to SDL_image. A bitmap keeps its decoded ARGB surface, whereas an SVG
 * keeps its source text and is parsed again for each raster. Import failures are thrown as
 * AssetError, but a failed SVG raster later on is logged and comes back as null.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

#include <SDL_image.h>

#include "engine/assets/asset_error.h"
#include "engine/file_text.h"
#include "engine/log.h"

namespace engine {
namespace {

// Ids start at 1 and are not reused when a sprite dies, so a texture kept under an old id cannot
// be taken for a newer sprite's. The atomic counter keeps them distinct across threads too.
std::uint64_t NextSpriteId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

bool LooksLikeSvg(const std::filesystem::path& file, const std::string& bytes) {
    std::string ext = file.extension().string();
    for (char& c : ext) {
        // The cast to unsigned char matters: tolower is undefined for the negative values a plain
        // char can hold.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return ext == ".svg" || bytes.find("<svg") != std::string::npos;
}

// Null for an empty buffer, as SDL refuses a zero-sized one.
SDL_RWops* ReadOnlyMemory(const std::string& bytes) {
    // The stream reads the string's own buffer without copying it, so the string must stay alive
    // and unchanged while the stream is read. Import caps a file at 16 MiB, which fits the int.
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

struct RwCloser {
    void operator()(SDL_RWops* rw) const {
        if (rw != nullptr) {
            SDL_RWclose(rw);
        }
    }
};
using RwPtr = std::unique_ptr<SDL_RWops, RwCloser>;

// A length of the root <svg> element in pixels at 96 per inch, as the
// rasteriser reads it; null for a relative unit (%, em, ex) or junk.
std::optional<double> SvgLength(std::string_view text) {
    const std::string value(text);
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    // No digits leaves `end` at the start, and an overflowing number such as 1e999 becomes
    // infinite; both count as no length.
    if (end == value.c_str() || !std::isfinite(number)) {
        return std::nullopt;
    }
    std::string_view unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) {
        unit.remove_suffix(1);
    }
    // Factors to pixels: "72pt" gives 72 * 96 / 72 = 96, and "25.4mm" gives 96 as well. A bare
    // number is already in pixels.
    static constexpr std::pair<std::string_view, double> units[] = {
        {"", 1.0},           {"px", 1.0},         {"pt", 96.0 / 72.0}, {"pc", 16.0},
        {"mm", 96.0 / 25.4}, {"cm", 96.0 / 2.54}, {"in", 96.0}};
    for (const auto& [name, factor] : units) {
        if (unit == name) {
            return number * factor;
        }
    }
    return std::nullopt;
}

// The value of attribute `name` in the attribute text of an element.
std::optional<std::string_view> SvgAttribute(std::string_view tag, std::string_view name) {
    // A match counts only as a whole attribute name: in `stroke-width="2" width="40"` the first
    // "width" follows a hyphen, so the search moves on and returns 40.
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t pos = at + name.size();
        while (pos < tag.size() && std::isspace(static_cast<unsigned char>(tag[pos]))) {
            ++pos;
        }
        if (!starts || pos >= tag.size() || tag[pos] != '=') {
            continue;
        }
        ++pos;
        while (pos < tag.size() && std::isspace(static_cast<unsigned char>(tag[pos]))) {
            ++pos;
        }
        if (pos >= tag.size() || (tag[pos] != '"' && tag[pos] != '\'')) {
            return std::nullopt;
        }
        const std::size_t close = tag.find(tag[pos], pos + 1);
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        // The result points into `tag`, so it is valid only as long as the file's bytes are.
        return tag.substr(pos + 1, close - pos - 1);
    }
    return std::nullopt;
}

struct DeclaredSize {
    double width = 0;
    double height = 0;
};

// The size an SVG asks to be drawn at, read before anything is drawn: its
// width and height, or else its viewBox. Null when it declares neither,
// as the rasteriser would then size it by its shapes, whatever they span.
std::optional<DeclaredSize> SvgDeclaredSize(std::string_view bytes) {
    const std::size_t open = bytes.find("<svg");
    const std::size_t close = open == std::string_view::npos ? open : bytes.find('>', open);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view tag = bytes.substr(open + 4, close - open - 4);
    std::optional<double> width;
    std::optional<double> height;
    if (auto text = SvgAttribute(tag, "width")) {
        width = SvgLength(*text);
    }
    if (auto text = SvgAttribute(tag, "height")) {
        height = SvgLength(*text);
    }
    // The viewBox only fills in what is missing: width="12" with viewBox="0 0 24 48" gives 12 by
    // 48. A relative width such as "100%" counts as missing.
    if (auto box = SvgAttribute(tag, "viewBox"); box && (!width || !height)) {
        std::string numbers(*box);
        std::replace(numbers.begin(), numbers.end(), ',', ' ');
        double values[4] = {};
        const char* at = numbers.c_str();
        for (double& value : values) {
            char* end = nullptr;
            value = std::strtod(at, &end);
            // Fewer than four numbers make the viewBox useless, and the whole size is then given
            // up, even if one side was declared.
            if (end == at) {
                return std::nullopt;
            }
            at = end;
        }
        width = width.value_or(values[2]);
        height = height.value_or(values[3]);
    }
    // Written as !(x > 0) so that a NaN read from the viewBox is refused along with zero and
    // negative sizes.
    if (!width || !height || !(*width > 0) || !(*height > 0)) {
        return std::nullopt;
    }
    return DeclaredSize{*width, *height};
}

// A PNG's size from its header, before it is decoded.
std::optional<DeclaredSize> PngDeclaredSize(std::string_view bytes) {
    static constexpr std::string_view signature = "\x89PNG\r\n\x1a\n";
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for width and height.
    if (bytes.size() < 24 || bytes.substr(0, 8) != signature || bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    // Reads four bytes, highest first: 00 00 01 90 gives 1 * 256 + 144 = 400. A double holds every
    // 32-bit value exactly.
    auto word = [bytes](std::size_t at) {
        double value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    return DeclaredSize{word(16), word(20)};
}

[[noreturn]] void RefuseSize(const std::filesystem::path& file, const std::string& size) {
    throw AssetError("sprite file '" + file.string() + "' declares " + size + " pixels; a sprite is at most " +
                     std::to_string(Sprite::MaxSide) + " on a side");
}

// For an SVG, the size it is drawn at on import.
std::optional<DeclaredSize> CheckDeclaredSize(const std::filesystem::path& file, const std::string& bytes, bool svg) {
    if (svg) {
        const std::optional<DeclaredSize> size = SvgDeclaredSize(bytes);
        if (!size) {
            throw AssetError("sprite file '" + file.string() +
                             "' does not declare its size (a width and height, or a viewBox, on <svg>)");
        }
        // An infinite side from a viewBox fails this test too. The cap of 1e15 below keeps the
        // conversion to long long defined when the message is built.
        if (!(size->width <= Sprite::MaxSide && size->height <= Sprite::MaxSide)) {
            RefuseSize(file, std::to_string(static_cast<long long>(std::min(size->width, 1e15))) + "x" +
                                 std::to_string(static_cast<long long>(std::min(size->height, 1e15))));
        }
        return size;
    }
    if (const std::optional<DeclaredSize> size = PngDeclaredSize(bytes)) {
        if (size->width > Sprite::MaxSide || size->height > Sprite::MaxSide) {
            RefuseSize(file, std::to_string(static_cast<long long>(size->width)) + "x" +
                                 std::to_string(static_cast<long long>(size->height)));
        }
    }
    // Bitmaps return null even when their size passed, since their real size comes from the
    // decoded surface.
    return std::nullopt;
}

} // namespace

std::shared_ptr<Sprite> Sprite::Import(const std::filesystem::path& file) {
    std::string problem;
    std::optional<std::string> read = ReadFileText(file, MaxFileBytes, problem);
    if (!read) {
        throw AssetError("sprite file '" + file.string() + "' " + problem);
    }
    std::string bytes = std::move(*read);
    if (bytes.empty()) {
        throw AssetError("sprite file '" + file.string() + "' is empty");
    }
    const bool svg = LooksLikeSvg(file, bytes);
    // Refused before decoding: a few bytes can declare gigabytes of pixels.
    const std::optional<DeclaredSize> drawn = CheckDeclaredSize(file, bytes, svg);

    // The constructor is private, which rules out make_shared.
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    sprite->m_name = file.string();
    sprite->m_id = NextSpriteId();
    if (svg) {
        // Drawn later at the sizes it is shown at: here it is only parsed,
        // through a raster of one pixel, and sized as it declares.
        RwPtr rw(ReadOnlyMemory(bytes));
        // Loading does not close the stream; `rw` does when the block ends. The 1 by 1 raster is
        // thrown away, as it only proves that the source parses.
        SurfacePtr probe(rw ? IMG_LoadSizedSVG_RW(rw.get(), 1, 1) : nullptr);
        if (!probe || !drawn) {
            throw AssetError("sprite file '" + file.string() + "' cannot be decoded: " + IMG_GetError());
        }
        // Fractions round up, so 10pt (13.33 pixels) becomes 14. The size check has already
        // bounded the value, which keeps the cast to int in range.
        sprite->m_width = std::clamp(static_cast<int>(std::ceil(drawn->width)), 1, MaxSide);
        sprite->m_height = std::clamp(static_cast<int>(std::ceil(drawn->height)), 1, MaxSide);
        // Storing the source is what makes IsVector true. It is moved only after the probe has
        // finished reading the buffer.
        sprite->m_svg = std::move(bytes);
        return sprite;
    }
    RwPtr rw(ReadOnlyMemory(bytes));
    SurfacePtr surface;
    if (rw) {
        // The 0 tells SDL_image not to close the stream, which `rw` still owns.
        surface.reset(IMG_Load_RW(rw.get(), 0));
    }
    rw.reset();
    surface = ToArgb(std::move(surface));
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        throw AssetError("sprite file '" + file.string() + "' cannot be decoded: " + IMG_GetError());
    }
    // Catches formats whose size was not read from a PNG header and so is known only after
    // decoding.
    if (surface->w > MaxSide || surface->h > MaxSide) {
        RefuseSize(file, std::to_string(surface->w) + "x" + std::to_string(surface->h));
    }
    sprite->m_width = surface->w;
    sprite->m_height = surface->h;
    sprite->m_surface = std::move(surface);
    return sprite;
}

// Takes over the surface and keeps it as ARGB. The name is moved only after the null check,
// because the error message needs it.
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
    // A huge window or zoom draws the largest raster stretched rather than
    // asking for more than MaxSide on a side.
    const float largest = static_cast<float>(MaxSide) / static_cast<float>(std::max(m_width, m_height));
    // One scale limits both sides, so the shape survives: a 400 by 200 sprite asked for at 20 is
    // held to 4096 / 400 = 10.24 and drawn at 4096 by 2048. A scale of 0 still yields one pixel.
    scale = std::clamp(scale, 0.0f, largest);
    const int w = std::clamp(static_cast<int>(std::ceil(static_cast<float>(m_width) * scale)), 1, MaxSide);
    const int h = std::clamp(static_cast<int>(std::ceil(static_cast<float>(m_height) * scale)), 1, MaxSide);
    return RasterizeTo(w, h);
}

SurfacePtr Sprite::RasterizeTo(int w, int h) const {
    if (!IsVector()) {
        // The caller owns the copy, so changing or freeing it leaves the sprite's own surface
        // alone.
        return SurfacePtr(SDL_DuplicateSurface(m_surface.get()));
    }
    w = std::clamp(w, 1, MaxSide);
    h = std::clamp(h, 1, MaxSide);
    // Each raster opens a fresh stream over the kept source, so the sprite itself is not changed
    // by drawing it at another size.
    RwPtr rw(ReadOnlyMemory(m_svg));
    SurfacePtr surface(rw ? IMG_LoadSizedSVG_RW(rw.get(), w, h) : nullptr);
    rw.reset();
    surface = ToArgb(std::move(surface));
    if (!surface) {
        EngineLog::Error("sprite '" + m_name + "' cannot be rasterised at " + std::to_string(w) + "x" +
                         std::to_string(h) + ": " + IMG_GetError());
    }
    return surface;
}

} // namespace engine
