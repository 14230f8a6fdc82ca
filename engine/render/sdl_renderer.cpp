/*
 * Draws rectangles, sprites and text through an SDL_Renderer and keeps the textures it makes
 * between frames. A sprite draw asks TextureFor for a raster of exactly the drawn size or a
 * composed nine-slice raster, and falls back to a raster at a half-octave scale step that SDL
 * stretches. Text is fitted to its box, rasterised and, with caching on, reused from the text
 * cache. StartFrame advances the counter that stamps cache entries, and EndFrame uses the stamps
 * to drop those long unused, so drawing belongs between the two. Clips form a stack, each one cut
 * down to the one below it.
 */
#include "engine/render/sdl_renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/log.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

constexpr int MinScaleStep = -8; // 1/16
constexpr int MaxScaleStep = 6;  // 8x
constexpr int MaxRasterSide = 4096;

// Clamped before scaling so that a value outside 0..1 cannot wrap in eight bits: 1.2 gives 255,
// and 0.5 gives 128 (127.5 rounded up).
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_FRect ToSdl(const RectF& r) {
    return {r.x, r.y, r.w, r.h};
}

// Vector sprites are rasterised at scales a half octave apart, rounded up,
// so a drawn sprite is never magnified and never shrunk by more than 1.41.
int ScaleStep(float scale) {
    // Written as a negation so that NaN lands here too, with zero and negative scales. Step 0 is
    // the sprite's own size.
    if (!(scale > 0)) {
        return 0;
    }
    // Two steps make a doubling: scale 1.5 gives 2 * log2(1.5) = 1.17, rounded up to step 2, a
    // raster at 2x. The small subtraction keeps an exact scale on its own step when log2 comes out
    // a hair too large, so 2 does not slip to step 3.
    return std::clamp(static_cast<int>(std::ceil(2.0f * std::log2(scale) - 1e-4f)), MinScaleStep, MaxScaleStep);
}

// The way back from ScaleStep: step 1 gives 1.41, step 2 gives 2 and step -8 gives 1/16.
float StepScale(int step) {
    return std::exp2(static_cast<float>(step) / 2.0f);
}

// Decides whether a raster may be drawn without blending. A format with no alpha mask counts as
// opaque; one that has alpha but not four bytes per pixel is reported as not opaque, which costs
// no more than the blending. The scan ends at the first pixel whose alpha is not full.
bool FullyOpaque(const SDL_Surface& surface) {
    if (surface.format->BytesPerPixel != 4 || surface.format->Amask == 0) {
        return surface.format->Amask == 0;
    }
    const Uint32 alpha = surface.format->Amask;
    for (int y = 0; y < surface.h; ++y) {
        // Rows are found by the pitch in bytes, because SDL may pad a row beyond its pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            if ((row[x] & alpha) != alpha) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

SdlRenderer::SdlRenderer(SdlRendererPtr renderer, std::filesystem::path fontPath, TextCaching caching)
    : m_renderer(std::move(renderer)), m_fonts(std::move(fontPath)), m_caching(caching) {
    // Blending is the resting draw mode: FillRect returns to it, and the bands of FillRoundedRect
    // rely on it.
    SDL_SetRenderDrawBlendMode(m_renderer.get(), SDL_BLENDMODE_BLEND);
}

// SDL_DestroyRenderer also frees the renderer's textures, so these caches are emptied while
// m_renderer is still alive; a texture destroyed after it would be touched once freed.
SdlRenderer::~SdlRenderer() {
    m_textCache.Clear();
    m_sprites.clear();
    m_slicedSprites.clear();
    m_discs.clear();
}

int SdlRenderer::OutputWidth() const {
    // Stays 0 when SDL cannot tell the size.
    int w = 0;
    SDL_GetRendererOutputSize(m_renderer.get(), &w, nullptr);
    return w;
}

int SdlRenderer::OutputHeight() const {
    int h = 0;
    SDL_GetRendererOutputSize(m_renderer.get(), nullptr, &h);
    return h;
}

void SdlRenderer::SetTextCaching(TextCaching caching) {
    m_caching = caching;
    // Entries made under the earlier mode are dropped, and with them the pointers TextEntry gave
    // out to them.
    m_textCache.Clear();
}

// The clip stack and SDL's clip rectangle are reset together because they must agree; a push left
// open in the last frame has no effect on this one.
void SdlRenderer::StartFrame() {
    ++m_frame;
    m_clips.clear();
    SDL_RenderSetClipRect(m_renderer.get(), nullptr);
}

void SdlRenderer::BeginFrame(Color clear) {
    StartFrame();
    // The alpha of the clear colour is not used: the background is opaque.
    SDL_SetRenderDrawColor(m_renderer.get(), Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
    SDL_RenderClear(m_renderer.get());
}

// Draw calls ask this first because an empty clip cannot be left to SDL: ApplyClip rounds
// outwards, so a clip of width 0 at x = 10.5 would become the pixel column from 10 to 11.
bool SdlRenderer::ClippedAway() const {
    return !m_clips.empty() && m_clips.back().Empty();
}

void SdlRenderer::FillRect(const RectF& rect, Color color) {
    if (color.a <= 0 || rect.Empty() || ClippedAway()) {
        return;
    }
    // An opaque colour replaces what is under it: the same pixels as
    // blending, without reading them.
    SDL_SetRenderDrawBlendMode(m_renderer.get(), color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer.get(), Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_FRect r = ToSdl(rect);
    SDL_RenderFillRectF(m_renderer.get(), &r);
    // Restored because FillRoundedRect sets a colour for its bands but no blend mode.
    SDL_SetRenderDrawBlendMode(m_renderer.get(), SDL_BLENDMODE_BLEND);
}

// A white disc of 2 * radius pixels a side, made once for each whole radius and tinted when drawn.
// EndFrame does not sweep these. Null when the surface or the texture cannot be made.
SDL_Texture* SdlRenderer::DiscTexture(int radius) {
    auto it = m_discs.find(radius);
    if (it != m_discs.end()) {
        return it->second.get();
    }
    const int size = radius * 2;
    SurfacePtr surface = CreateArgbSurface(size, size);
    if (!surface) {
        return nullptr;
    }
    const float r = static_cast<float>(radius);
    for (int y = 0; y < size; ++y) {
        auto* row =
            static_cast<std::uint32_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * (surface->pitch / 4);
        for (int x = 0; x < size; ++x) {
            // Distances are measured from pixel centres, hence the half.
            const float dx = static_cast<float>(x) + 0.5f - r;
            const float dy = static_cast<float>(y) + 0.5f - r;
            // Gives an edge about one pixel soft. With radius 4, pixel (0, 0) lies 4.95 from the
            // centre, so 4 - 4.95 + 0.5 is negative and it stays clear; pixel (0, 3) lies 3.54
            // away and gets 0.96.
            const float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            // The colour is white even where alpha is 0, so the colour modulation alone sets what
            // is seen.
            row[x] = (static_cast<std::uint32_t>(Channel(coverage)) << 24) | 0x00FFFFFFu;
        }
    }
    TexturePtr texture = MakeTexture(*surface);
    SDL_Texture* raw = texture.get();
    m_discs.emplace(radius, std::move(texture));
    return raw;
}

void SdlRenderer::FillRoundedRect(const RectF& rect, float radius, Color color) {
    if (color.a <= 0 || rect.Empty() || ClippedAway()) {
        return;
    }
    // The edges are rounded, not the size, so rectangles that share an edge still meet after
    // rounding. One thinner than a pixel may end with width 0, and FillRect then draws nothing.
    const float x0 = std::round(rect.x);
    const float y0 = std::round(rect.y);
    const float x1 = std::round(rect.x + rect.w);
    const float y1 = std::round(rect.y + rect.h);
    const float w = x1 - x0;
    const float h = y1 - y0;
    // Whole radii keep the number of disc textures small. A radius of 100 on a 40 by 20 rectangle
    // becomes 10, which gives a pill shape.
    const int r = static_cast<int>(std::floor(std::clamp(radius, 0.0f, std::min(w, h) / 2)));
    SDL_Texture* disc = r >= 1 ? DiscTexture(r) : nullptr;
    // A radius below one pixel, or a disc that could not be made, ends as a plain rectangle.
    if (disc == nullptr) {
        FillRect({x0, y0, w, h}, color);
        return;
    }
    const float rf = static_cast<float>(r);
    SDL_SetTextureColorMod(disc, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(disc, Channel(color.a));
    // Each quarter of the disc is copied at its own size into one corner, so the soft edge is not
    // resampled.
    const SDL_Rect quadrants[4] = {{0, 0, r, r}, {r, 0, r, r}, {0, r, r, r}, {r, r, r, r}};
    const SDL_FRect corners[4] = {
        {x0, y0, rf, rf}, {x1 - rf, y0, rf, rf}, {x0, y1 - rf, rf, rf}, {x1 - rf, y1 - rf, rf, rf}};
    for (int i = 0; i < 4; ++i) {
        SDL_RenderCopyF(m_renderer.get(), disc, &quadrants[i], &corners[i]);
    }
    SDL_SetRenderDrawColor(m_renderer.get(), Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    // Top, middle and bottom bands fill what the corners leave without overlapping them or each
    // other; an overlap would show darker with a translucent colour. In the 40 by 20 pill the
    // middle band has height 0 and is skipped.
    const SDL_FRect bands[3] = {
        {x0 + rf, y0, w - 2 * rf, rf}, {x0, y0 + rf, w, h - 2 * rf}, {x0 + rf, y1 - rf, w - 2 * rf, rf}};
    for (const SDL_FRect& band : bands) {
        if (band.w > 0 && band.h > 0) {
            SDL_RenderFillRectF(m_renderer.get(), &band);
        }
    }
}

// The surface stays the caller's and may be freed afterwards. On failure the error is logged and
// null is returned, which callers must test.
TexturePtr SdlRenderer::MakeTexture(SDL_Surface& surface) const {
    TexturePtr texture(SDL_CreateTextureFromSurface(m_renderer.get(), &surface));
    if (!texture) {
        EngineLog::Error(std::string("texture cannot be made: ") + SDL_GetError());
        return texture;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

// Finds or makes the raster at a scale step. Bitmaps have just the one at step 0, their own
// pixels. A failure is not remembered here, so the next draw tries again.
SdlRenderer::SpriteTexture* SdlRenderer::TextureFor(const std::shared_ptr<Sprite>& sprite, float neededScale) {
    int step = sprite->IsVector() ? ScaleStep(neededScale) : 0;
    const float largest = static_cast<float>(std::max(sprite->Width(), sprite->Height()));
    // Lowers the step until the longer side fits the limit: a sprite of 1000 pixels wanted at 8x
    // would be 8000, at step 5 it is 5657, and at step 4 it is 4000, which fits.
    while (step > MinScaleStep && largest * StepScale(step) > MaxRasterSide) {
        --step;
    }
    // The step is shifted to start at 0, so it runs from 0 to 14 and fits the low eight bits below
    // the sprite's id.
    const std::uint64_t key = (sprite->Id() << 8) | static_cast<std::uint64_t>(step - MinScaleStep);
    auto it = m_sprites.find(key);
    // An entry whose sprite is gone counts as missing and is replaced below.
    if (it != m_sprites.end() && !it->second.owner.expired()) {
        it->second.lastUsed = m_frame;
        return &it->second;
    }
    SurfacePtr raster;
    if (sprite->IsVector()) {
        raster = sprite->Rasterize(StepScale(step));
        if (!raster) {
            return nullptr; // logged by Rasterize
        }
    }
    TexturePtr texture = raster ? MakeTexture(*raster) : MakeTexture(const_cast<SDL_Surface&>(sprite->Surface()));
    if (!texture) {
        return nullptr;
    }
    SpriteTexture entry{sprite,
                        std::move(texture),
                        raster ? raster->w : sprite->Width(),
                        raster ? raster->h : sprite->Height(),
                        m_frame,
                        FullyOpaque(raster ? *raster : sprite->Surface()),
                        !sprite->IsVector()};
    return &m_sprites.insert_or_assign(key, std::move(entry)).first->second;
}

namespace {

bool Sliced(const SpriteDraw& how) {
    return how.slice[0] > 0 || how.slice[1] > 0 || how.slice[2] > 0 || how.slice[3] > 0;
}

// Any whole number of turns counts as unrotated, negative ones too.
bool Square(const SpriteDraw& how) {
    return std::fmod(how.rotation, 360.0f) == 0;
}

} // namespace

namespace {

// The nine pieces of a sliced draw: where each comes from in a raster of
// texW×texH and goes on the screen (whole pixels), and the whole rectangle.
// Borders shrink together when the rectangle is smaller than they are.
struct SlicePlan {
    SDL_Rect src[9]{};
    SDL_Rect dst[9]{};
    int count = 0;
    SDL_Rect whole{};
};

// Cuts source and destination into a grid of three by three. The w and h are the sprite's own
// size, the unit of the slice borders, while texW and texH are the size of the raster, which may
// be larger or smaller.
SlicePlan PlanSlices(int texW, int texH, float w, float h, const SpriteDraw& how, const RectF& dst) {
    const float texScaleX = static_cast<float>(texW) / w;
    const float texScaleY = static_cast<float>(texH) / h;
    float dl = how.slice[0] * how.sliceScale;
    float dt = how.slice[1] * how.sliceScale;
    float dr = how.slice[2] * how.sliceScale;
    float db = how.slice[3] * how.sliceScale;
    // Both borders shrink by one factor: borders of 20 and 20 in a width of 30 give k = 0.75 and
    // 15 each, which leaves the middle column with width 0.
    if (dl + dr > dst.w && dl + dr > 0) {
        const float k = dst.w / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (dt + db > dst.h && dt + db > 0) {
        const float k = dst.h / (dt + db);
        dt *= k;
        db *= k;
    }
    // Cut lines in raster pixels: a border of 10 on a sprite 50 wide, held in a raster 100 wide,
    // puts them at 0, 20, 80 and 100.
    const float sx[4] = {0, how.slice[0] * texScaleX, static_cast<float>(texW) - how.slice[2] * texScaleX,
                         static_cast<float>(texW)};
    const float sy[4] = {0, how.slice[1] * texScaleY, static_cast<float>(texH) - how.slice[3] * texScaleY,
                         static_cast<float>(texH)};
    const float x0 = std::round(dst.x);
    const float y0 = std::round(dst.y);
    const float x3 = std::round(dst.x + dst.w);
    const float y3 = std::round(dst.y + dst.h);
    // Neighbouring pieces share these rounded lines, so no gap or overlap appears between them.
    const float dx[4] = {x0, std::round(x0 + dl), std::round(x3 - dr), x3};
    const float dy[4] = {y0, std::round(y0 + dt), std::round(y3 - db), y3};
    SlicePlan plan;
    plan.whole = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x3 - x0), static_cast<int>(y3 - y0)};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{static_cast<int>(std::lround(sx[col])), static_cast<int>(std::lround(sy[row])),
                               static_cast<int>(std::lround(sx[col + 1] - sx[col])),
                               static_cast<int>(std::lround(sy[row + 1] - sy[row]))};
            const SDL_Rect d{static_cast<int>(dx[col]), static_cast<int>(dy[row]),
                             static_cast<int>(dx[col + 1] - dx[col]), static_cast<int>(dy[row + 1] - dy[row])};
            // Pieces with no area on either side are left out, so count may be less than nine and
            // only the first count entries are meaningful.
            if (src.w > 0 && src.h > 0 && d.w > 0 && d.h > 0) {
                plan.src[plan.count] = src;
                plan.dst[plan.count] = d;
                ++plan.count;
            }
        }
    }
    return plan;
}

// The pieces of a plan stretched once into a raster of the whole rectangle.
SurfacePtr ComposeSlices(SDL_Surface& raster, const SlicePlan& plan) {
    SurfacePtr composed = CreateArgbSurface(plan.whole.w, plan.whole.h);
    if (!composed) {
        return nullptr;
    }
    for (int i = 0; i < plan.count; ++i) {
        SDL_Rect src = plan.src[i];
        // The plan is in screen coordinates; the composed raster starts at the corner of the whole
        // rectangle.
        SDL_Rect d{plan.dst[i].x - plan.whole.x, plan.dst[i].y - plan.whole.y, plan.dst[i].w, plan.dst[i].h};
        // The stretch overwrites pixels instead of blending, so the alpha of the source arrives
        // unchanged.
        if (SDL_SoftStretchLinear(&raster, &src, composed.get(), &d) != 0) {
            return nullptr;
        }
    }
    return composed;
}

// The sprite at exactly w×h pixels. A vector drawn in its own shape is
// rasterised at that size; drawn in another shape (or a bitmap at another
// size) it is rasterised to cover it and stretched once, as a scaled draw
// would stretch it every frame. Null when SDL cannot make it.
SurfacePtr ExactRaster(const Sprite& sprite, int w, int h) {
    SurfacePtr raster;
    if (sprite.IsVector()) {
        raster = sprite.RasterizeTo(w, h);
        // The result is checked because the raster may come back in another size than the one
        // asked for.
        if (raster && raster->w == w && raster->h == h) {
            return raster;
        }
        // The larger of the two ratios makes the raster cover both sides: a 100 by 50 sprite
        // wanted at 200 by 200 gives max(2, 4) = 4, so 400 by 200 is requested and then squeezed
        // to 200 by 200.
        const float cover = std::max(static_cast<float>(w) / static_cast<float>(sprite.Width()),
                                     static_cast<float>(h) / static_cast<float>(sprite.Height()));
        raster = sprite.RasterizeTo(static_cast<int>(std::ceil(static_cast<float>(sprite.Width()) * cover)),
                                    static_cast<int>(std::ceil(static_cast<float>(sprite.Height()) * cover)));
    } else {
        if (sprite.Width() == w && sprite.Height() == h) {
            // A copy, because the caller frees what it gets while the sprite keeps its own
            // surface.
            return SurfacePtr(SDL_DuplicateSurface(const_cast<SDL_Surface*>(&sprite.Surface())));
        }
        raster.reset(SDL_DuplicateSurface(const_cast<SDL_Surface*>(&sprite.Surface())));
    }
    SurfacePtr exact = CreateArgbSurface(w, h);
    if (!raster || !exact || SDL_SoftStretchLinear(raster.get(), nullptr, exact.get(), nullptr) != 0) {
        return nullptr;
    }
    return exact;
}

} // namespace

// Drawn at more sizes than this a sprite counts as animated.
constexpr std::size_t SettledSizes = 8;

// Decides whether a raster for just this size is worth making. Sizes already seen pass, as do the
// first eight different ones; the ninth marks the key as animated, and it is refused from then on.
// A panel growing by a pixel each frame thus gets eight exact rasters and is drawn from step
// rasters afterwards.
bool SdlRenderer::SettledSize(std::uint64_t key, int w, int h) {
    DrawnSizes& seen = m_drawnSizes[key];
    if (seen.animated) {
        return false;
    }
    if (std::find(seen.sizes.begin(), seen.sizes.end(), std::pair{w, h}) != seen.sizes.end()) {
        return true;
    }
    if (seen.sizes.size() < SettledSizes) {
        seen.sizes.emplace_back(w, h);
        return true;
    }
    // From now on drawn from step rasters: pixels of equal frames change.
    seen.animated = true;
    seen.sizes.clear();
    ++m_rasterGeneration;
    return false;
}

// Finds or makes one raster with the nine pieces already stretched, planned against the size of
// the stepped texture. Null sends the caller back to that stepped texture, whose pieces are then
// drawn one by one.
SdlRenderer::SpriteTexture* SdlRenderer::SlicedTextureFor(const std::shared_ptr<Sprite>& sprite, const RectF& dst,
                                                          const SpriteDraw& how, SpriteTexture& stepped) {
    const SlicePlan plan = PlanSlices(stepped.width, stepped.height, static_cast<float>(sprite->Width()),
                                      static_cast<float>(sprite->Height()), how, dst);
    // The size is tested before SettledSize, so sizes that cannot be composed do not use up its
    // eight places. The low bit of the key counts sliced sizes apart from the whole-sprite sizes
    // of ExactTextureFor.
    if (plan.whole.w <= 0 || plan.whole.h <= 0 || plan.whole.w > MaxRasterSide || plan.whole.h > MaxRasterSide ||
        !SettledSize((sprite->Id() << 1) | 1, plan.whole.w, plan.whole.h)) {
        return nullptr;
    }
    // The key holds the piece positions relative to the rectangle's corner, so moving the sprite
    // by whole pixels finds the same raster, while other borders or another source width make a
    // new one.
    std::string key = std::to_string(sprite->Id()) + ":" + std::to_string(plan.whole.w) + "x" +
                      std::to_string(plan.whole.h) + ":" + std::to_string(stepped.width);
    for (int i = 0; i < plan.count; ++i) {
        const SDL_Rect& r = plan.dst[i];
        key += ":" + std::to_string(r.x - plan.whole.x) + "," + std::to_string(r.y - plan.whole.y) + "," +
               std::to_string(r.w) + "," + std::to_string(r.h);
    }
    auto it = m_slicedSprites.find(key);
    if (it != m_slicedSprites.end() && !it->second.owner.expired()) {
        it->second.lastUsed = m_frame;
        return it->second.texture ? &it->second : nullptr;
    }
    SpriteTexture entry{sprite, nullptr, plan.whole.w, plan.whole.h, m_frame, false, true, true};
    // Rasterised again because the stepped entry holds a texture, not pixels that can be read
    // here.
    SurfacePtr raster = sprite->IsVector()
                            ? sprite->Rasterize(static_cast<float>(stepped.width) / static_cast<float>(sprite->Width()))
                            : SurfacePtr(SDL_DuplicateSurface(const_cast<SDL_Surface*>(&sprite->Surface())));
    // The source rectangles were planned for the stepped size and fit no other.
    if (raster && raster->w == stepped.width && raster->h == stepped.height) {
        if (SurfacePtr composed = ComposeSlices(*raster, plan)) {
            entry.texture = MakeTexture(*composed);
            entry.opaque = FullyOpaque(*composed);
        }
    }
    // Kept even when its texture is null, so a failed composition is not repeated on each draw
    // while the entry lives.
    SpriteTexture& kept = m_slicedSprites.insert_or_assign(key, std::move(entry)).first->second;
    return kept.texture ? &kept : nullptr;
}

// Finds or makes the raster of exactly w by h pixels. The caller limits both to MaxRasterSide, so
// each fits its 16 bits of the key.
SdlRenderer::SpriteTexture* SdlRenderer::ExactTextureFor(const std::shared_ptr<Sprite>& sprite, int w, int h) {
    if (!SettledSize(sprite->Id() << 1, w, h)) {
        return nullptr;
    }
    // Apart from the scale-step keys, which leave the top bit clear.
    const std::uint64_t key = (std::uint64_t{1} << 63) | (sprite->Id() << 32) | (static_cast<std::uint64_t>(w) << 16) |
                              static_cast<std::uint64_t>(h);
    auto it = m_sprites.find(key);
    if (it != m_sprites.end() && !it->second.owner.expired()) {
        it->second.lastUsed = m_frame;
        return it->second.texture ? &it->second : nullptr;
    }
    SpriteTexture entry{sprite, nullptr, w, h, m_frame, false, true};
    if (SurfacePtr raster = ExactRaster(*sprite, w, h)) {
        entry.texture = MakeTexture(*raster);
        entry.opaque = FullyOpaque(*raster);
    }
    // A null texture is stored as well: later draws of this size go straight to the fallback
    // without rasterising again.
    SpriteTexture& kept = m_sprites.insert_or_assign(key, std::move(entry)).first->second;
    return kept.texture ? &kept : nullptr;
}

// Chooses what a sprite is drawn from: the exact raster first, then the composed slices, then the
// stepped raster. Null only when even the stepped one cannot be made. Rotated draws use the
// stepped raster directly.
SdlRenderer::SpriteTexture* SdlRenderer::TextureFor(const std::shared_ptr<Sprite>& sprite, const RectF& dst,
                                                    const SpriteDraw& how) {
    const float w = static_cast<float>(sprite->Width());
    const float h = static_cast<float>(sprite->Height());
    if (!Sliced(how) && Square(how)) {
        const long dw = std::lround(dst.w);
        const long dh = std::lround(dst.h);
        // A bitmap at its own size needs no exact copy, since its step 0 texture already holds
        // those pixels; a vector sprite still goes through the exact path.
        const bool natural = dw == sprite->Width() && dh == sprite->Height();
        if ((sprite->IsVector() || !natural) && dw > 0 && dh > 0 && dw <= MaxRasterSide && dh <= MaxRasterSide) {
            if (SpriteTexture* exact = ExactTextureFor(sprite, static_cast<int>(dw), static_cast<int>(dh))) {
                return exact;
            }
        }
    }
    // A sliced sprite is rasterised for the scale of its borders, whatever the size of the
    // rectangle. Otherwise the larger ratio counts: a 100 by 50 sprite drawn at 200 by 50 needs
    // scale 2.
    SpriteTexture* stepped = TextureFor(sprite, Sliced(how) ? how.sliceScale : std::max(dst.w / w, dst.h / h));
    if (stepped != nullptr && Sliced(how) && Square(how)) {
        // Inserts into m_slicedSprites and not into m_sprites, so the stepped pointer is still
        // good afterwards.
        if (SpriteTexture* composed = SlicedTextureFor(sprite, dst, how, *stepped)) {
            return composed;
        }
    }
    return stepped;
}

// Tells whether DrawSprite would copy this sprite pixel for pixel, by the same choice of texture
// and the same size test. Asking is not free of effects: TextureFor may make textures and counts
// the size as drawn.
bool SdlRenderer::DrawsExact(const std::shared_ptr<Sprite>& sprite, const RectF& dst, const SpriteDraw& how) {
    if (!sprite || dst.Empty() || !Square(how)) {
        return false;
    }
    const SpriteTexture* entry = TextureFor(sprite, dst, how);
    return entry != nullptr && entry->exact &&
           (Sliced(how) ? entry->sliced
                        : !entry->sliced && entry->width == std::lround(dst.w) && entry->height == std::lround(dst.h));
}

// Tells whether the sprite hides what lies under its rectangle. Clips are not considered, and as
// with DrawsExact a texture may be made by the question.
bool SdlRenderer::PaintsOpaque(const std::shared_ptr<Sprite>& sprite, const RectF& dst, const SpriteDraw& how) {
    if (!sprite || how.tint.a < 1 || dst.Empty() || !Square(how)) {
        return false;
    }
    const SpriteTexture* entry = TextureFor(sprite, dst, how);
    return entry != nullptr && entry->opaque;
}

void SdlRenderer::DrawSprite(const std::shared_ptr<Sprite>& sprite, const RectF& dst, const SpriteDraw& how) {
    if (!sprite || how.tint.a <= 0 || dst.Empty() || ClippedAway()) {
        return;
    }
    const bool sliced = Sliced(how);
    const float w = static_cast<float>(sprite->Width());
    const float h = static_cast<float>(sprite->Height());
    SpriteTexture* entry = TextureFor(sprite, dst, how);
    if (entry == nullptr) {
        return;
    }
    SDL_Texture* tex = entry->texture.get();
    // Colour, alpha and blend mode are stored in the texture, which other draws share through the
    // cache, so they are set anew each time.
    SDL_SetTextureColorMod(tex, Channel(how.tint.r), Channel(how.tint.g), Channel(how.tint.b));
    SDL_SetTextureAlphaMod(tex, Channel(how.tint.a));
    // Opaque over opaque needs no blending: the same pixels, unread.
    SDL_SetTextureBlendMode(tex,
                            entry->opaque && how.tint.a >= 1 && Square(how) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);

    // The rotation is tested again because a bitmap's own texture is marked exact too and can
    // arrive here with a matching size but turned.
    if (!sliced && entry->exact && entry->width == std::lround(dst.w) && entry->height == std::lround(dst.h) &&
        Square(how)) {
        // Whole pixels: the raster is copied as it is, never resampled.
        const SDL_Rect d{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), entry->width,
                         entry->height};
        SDL_RenderCopyEx(m_renderer.get(), tex, nullptr, &d, 0, nullptr,
                         how.flip == FlipX::Yes ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        return;
    }
    if (sliced && entry->sliced) {
        // The nine pieces were stretched once into this raster.
        const SDL_Rect d{static_cast<int>(std::round(dst.x)), static_cast<int>(std::round(dst.y)), entry->width,
                         entry->height};
        SDL_RenderCopy(m_renderer.get(), tex, nullptr, &d);
        return;
    }
    if (!sliced) {
        SDL_FRect d = ToSdl(dst);
        // SDL turns clockwise and SpriteDraw counter-clockwise, hence the minus. The null point
        // means the centre of the rectangle.
        SDL_RenderCopyExF(m_renderer.get(), tex, nullptr, &d, -static_cast<double>(how.rotation), nullptr,
                          how.flip == FlipX::Yes ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        return;
    }
    // Reached when there is no composed raster: the plan is made against this texture's size, and
    // SDL stretches each piece on its own.
    const SlicePlan plan = PlanSlices(entry->width, entry->height, w, h, how, dst);
    for (int i = 0; i < plan.count; ++i) {
        const SDL_FRect d{static_cast<float>(plan.dst[i].x), static_cast<float>(plan.dst[i].y),
                          static_cast<float>(plan.dst[i].w), static_cast<float>(plan.dst[i].h)};
        SDL_RenderCopyF(m_renderer.get(), tex, &plan.src[i], &d);
    }
}

// Gives the texture and measures of a text, or null when it cannot be made. The result belongs to
// the renderer and should be used at once: without caching there is a single slot, which the next
// text overwrites.
const TextCache::Entry* SdlRenderer::TextEntry(std::string_view text, const TextStyle& style) {
    std::string key;
    if (m_caching == TextCaching::On) {
        key = TextCache::Key(text, style);
        if (TextCache::Entry* entry = m_textCache.Find(key, m_frame)) {
            return entry;
        }
    }
    RasterText raster;
    try {
        raster = RasterizeText(m_fonts, text, style);
    } catch (const FontError& e) {
        // Logged once per renderer, as a font that cannot be opened would otherwise repeat the
        // message for each text drawn.
        if (!m_fontErrorLogged) {
            EngineLog::Error(e.what());
            m_fontErrorLogged = true;
        }
        return nullptr;
    }
    if (!raster.surface) {
        return nullptr;
    }
    TextCache::Entry made{MakeTexture(*raster.surface),
                          raster.surface->w,
                          raster.surface->h,
                          raster.padLeft,
                          raster.padTop,
                          raster.blockWidth,
                          raster.blockHeight,
                          m_frame};
    if (!made.texture) {
        return nullptr;
    }
    if (m_caching == TextCaching::On) {
        return &m_textCache.Insert(key, std::move(made));
    }
    m_uncachedText = std::move(made);
    return &m_uncachedText;
}

// Places the raster so that the text block, not the raster's edge, is aligned in the box. With the
// block's origin at x = 100 and 4 pixels of padding on the left, the raster starts at 96.
SDL_Rect SdlRenderer::TextDestination(const TextCache::Entry& entry, const TextStyle& style, const RectF& box,
                                      TextVerticalAlign vertical) {
    const Vec2 origin = TextBlockOrigin(style.align, vertical, box, static_cast<float>(entry.blockWidth),
                                        static_cast<float>(entry.blockHeight));
    // Whole pixels and the raster's own size, so the copy does not resample the glyphs.
    return {static_cast<int>(origin.x) - entry.padLeft, static_cast<int>(origin.y) - entry.padTop, entry.width,
            entry.height};
}

// The rectangle DrawText would cover, found through the same fitting, entry and placement so that
// the two agree. It is all zero for an empty text or one that cannot be made, and it may reach
// outside the box because padding is included.
SDL_Rect SdlRenderer::TextBounds(std::string_view text, const TextStyle& style, const RectF& box,
                                 TextVerticalAlign vertical) {
    const TextStyle fitted = FitTextStyle(m_fonts, text, style, box.h);
    const TextCache::Entry* entry = text.empty() ? nullptr : TextEntry(text, fitted);
    return entry != nullptr ? TextDestination(*entry, fitted, box, vertical) : SDL_Rect{};
}

void SdlRenderer::DrawText(std::string_view text, const TextStyle& style, const RectF& box, TextVerticalAlign vertical,
                           float alpha) {
    if (text.empty() || alpha <= 0 || ClippedAway()) {
        return;
    }
    const TextStyle fitted = FitTextStyle(m_fonts, text, style, box.h);
    const TextCache::Entry* entry = TextEntry(text, fitted);
    if (entry == nullptr) {
        return;
    }
    const SDL_Rect d = TextDestination(*entry, fitted, box, vertical);
    // Only the fade is set here, and on each draw, since a cached texture keeps the alpha of its
    // last use.
    SDL_SetTextureAlphaMod(entry->texture.get(), Channel(alpha));
    SDL_RenderCopy(m_renderer.get(), entry->texture.get(), nullptr, &d);
}

void SdlRenderer::ApplyClip() {
    if (m_clips.empty()) {
        SDL_RenderSetClipRect(m_renderer.get(), nullptr);
        return;
    }
    const RectF& c = m_clips.back();
    // Rounded outwards so that partly covered pixels stay visible: x = 10.4 with width 5.2 ends at
    // 15.6 and becomes 10 to 16.
    const int x0 = static_cast<int>(std::floor(c.x));
    const int y0 = static_cast<int>(std::floor(c.y));
    const SDL_Rect r{x0, y0, static_cast<int>(std::ceil(c.x + c.w)) - x0, static_cast<int>(std::ceil(c.y + c.h)) - y0};
    SDL_RenderSetClipRect(m_renderer.get(), &r);
}

void SdlRenderer::PushClip(const RectF& rect) {
    // Stored already cut to the clip in force, so an inner clip cannot widen an outer one and the
    // top of the stack is all ApplyClip needs. An empty result is pushed too, which keeps each
    // PopClip paired.
    m_clips.push_back(m_clips.empty() ? rect : m_clips.back().Intersect(rect));
    ApplyClip();
}

void SdlRenderer::PopClip() {
    // A pop without a push is ignored and leaves drawing unclipped.
    if (!m_clips.empty()) {
        m_clips.pop_back();
    }
    ApplyClip();
}

void SdlRenderer::EndFrame() {
    SDL_RenderFlush(m_renderer.get());
    // Sweeping on every 30th frame spares the walk through the caches on the others.
    if (m_frame % 30 == 0) {
        m_textCache.Sweep(m_frame);
        auto stale = [this](const auto& item) {
            // An entry last used in frame 100 survives the sweep of frame 690, being 590 old, and
            // goes in frame 720.
            return item.second.owner.expired() || m_frame - item.second.lastUsed > 600;
        };
        std::erase_if(m_sprites, stale);
        std::erase_if(m_slicedSprites, stale);
    }
}

// Copies an area of the current drawing into a texture that PutPixels can draw again. Returns its
// id, or 0 with the error logged; ids start at 1, so 0 never names kept pixels.
std::uint64_t SdlRenderer::KeepPixels(const SDL_Rect& area) {
    SurfacePtr surface = CreateArgbSurface(area.w, area.h);
    if (!surface) {
        EngineLog::Error(std::string("surface for kept pixels cannot be made: ") + SDL_GetError());
        return 0;
    }
    // Queued draws must reach the target before it is read.
    SDL_RenderFlush(m_renderer.get());
    if (SDL_RenderReadPixels(m_renderer.get(), &area, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0) {
        EngineLog::Error(std::string("pixels cannot be read back from the renderer: ") + SDL_GetError());
        return 0;
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(m_renderer.get(), surface.get()));
    if (!texture) {
        EngineLog::Error(std::string("texture cannot be made: ") + SDL_GetError());
        return 0;
    }
    // Put back as they were, never blended with what is there.
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    // Counted across renderers: the ids of one that went are never another's.
    static std::atomic<std::uint64_t> lastId{0};
    const std::uint64_t id = ++lastId;
    m_keptPixels.emplace(id, std::move(texture));
    return id;
}

// The from rectangle counts from the corner of the kept area, not of the screen. False means the
// id is unknown and nothing was drawn.
bool SdlRenderer::PutPixels(std::uint64_t kept, const SDL_Rect& from, const SDL_Rect& to) {
    const auto found = m_keptPixels.find(kept);
    if (found == m_keptPixels.end()) {
        return false;
    }
    SDL_RenderCopy(m_renderer.get(), found->second.get(), &from, &to);
    return true;
}

SurfacePtr SdlRenderer::ReadPixels() {
    const int w = OutputWidth();
    const int h = OutputHeight();
    SurfacePtr surface = CreateArgbSurface(w, h);
    if (!surface) {
        EngineLog::Error(std::string("screenshot surface cannot be made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RenderFlush(m_renderer.get());
    if (SDL_RenderReadPixels(m_renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) !=
        0) {
        EngineLog::Error(std::string("pixels cannot be read back from the renderer: ") + SDL_GetError());
        return nullptr;
    }
    // Alpha is forced to 255 whatever the target held, so the picture has no see-through parts.
    for (int y = 0; y < h; ++y) {
        auto* row =
            static_cast<std::uint32_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * (surface->pitch / 4);
        for (int x = 0; x < w; ++x) {
            row[x] |= 0xFF000000u;
        }
    }
    // With blending off, a later blit of this surface copies it as it is.
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    return surface;
}

} // namespace engine
