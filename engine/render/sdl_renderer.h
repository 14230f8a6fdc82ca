#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/font_library.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/text_cache.h"

namespace engine {

enum class TextCaching { On, Off };

// The renderer over an SDL_Renderer: an accelerated one in the window, the
// software one on the headless surface. Textures of sprites (one per sprite
// and raster scale, vectors rasterised at about the size they are drawn),
// of texts and of round corners are made lazily and belong to this
// renderer. A font that cannot be opened is logged once, naming its path,
// and texts are then skipped.
class SdlRenderer final : public Renderer {
public:
    SdlRenderer(SdlRendererPtr renderer, std::filesystem::path fontPath = FontLibrary::DefaultPath,
                TextCaching caching = TextCaching::On);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int OutputWidth() const override;
    int OutputHeight() const override;
    void BeginFrame(Color clear) override;
    void FillRect(const RectF& rect, Color color) override;
    void FillRoundedRect(const RectF& rect, float radius, Color color) override;
    void DrawSprite(const std::shared_ptr<Sprite>& sprite, const RectF& dst, const SpriteDraw& how) override;
    void DrawText(std::string_view text, const TextStyle& style, const RectF& box, TextVerticalAlign vertical,
                  float alpha) override;
    void PushClip(const RectF& rect) override;
    void PopClip() override;
    void EndFrame() override;
    SurfacePtr ReadPixels() override;

    // Starts a frame without clearing (whoever draws it covers every pixel
    // it means to change) and forgets any clip.
    void StartFrame();
    // The pixels DrawText would write for this text in `box`.
    SDL_Rect TextBounds(std::string_view text, const TextStyle& style, const RectF& box, TextVerticalAlign vertical);
    // Whether DrawSprite paints every pixel of `dst` opaque: an unrotated
    // sprite whose raster has no transparency, drawn without fading.
    bool PaintsOpaque(const std::shared_ptr<Sprite>& sprite, const RectF& dst, const SpriteDraw& how);
    // Whether DrawSprite copies the sprite's raster pixel for pixel (no
    // scaling, turning or slicing): clipping such a draw cuts it exactly.
    bool DrawsExact(const std::shared_ptr<Sprite>& sprite, const RectF& dst, const SpriteDraw& how);
    // Keeps the output's pixels in `area` to be put back later, under an id
    // no other renderer gives; 0 when they cannot be read (logged). Kept
    // pixels belong to this renderer and go with it.
    std::uint64_t KeepPixels(const SDL_Rect& area);
    // Replaces the output's pixels at `to` with the part `from` (of the same
    // size) of pixels kept; false when this renderer keeps no such pixels.
    bool PutPixels(std::uint64_t kept, const SDL_Rect& from, const SDL_Rect& to);
    void ForgetPixels(std::uint64_t kept) { m_keptPixels.erase(kept); }
    // Changes whenever a sprite starts being drawn from other rasters than
    // before, which changes pixels of an otherwise equal frame.
    std::uint64_t RasterGeneration() const { return m_rasterGeneration; }

    SDL_Renderer* Native() const { return m_renderer.get(); }
    FontLibrary& Fonts() { return m_fonts; }
    const TextCache& GetTextCache() const { return m_textCache; }
    void SetTextCaching(TextCaching caching);
    std::size_t SpriteTextureCount() const { return m_sprites.size(); }

private:
    struct SpriteTexture {
        std::weak_ptr<Sprite> owner;
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::int64_t lastUsed = 0;
        bool opaque = false; // every pixel of the raster has full alpha
        bool exact = false;  // made for one drawn size, copied pixel for pixel
        bool sliced = false; // the nine slices of one drawn size, composed
    };
    // The sizes a sprite is drawn at: one drawn at ever new sizes (a pulsing
    // glow, a filling bar) is drawn from scale-step rasters instead.
    struct DrawnSizes {
        std::vector<std::pair<int, int>> sizes;
        bool animated = false;
    };

    SpriteTexture* TextureFor(const std::shared_ptr<Sprite>& sprite, float neededScale);
    // The raster of exactly w×h pixels, where the sprite keeps its shape at
    // that size and is not drawn at ever new sizes; null otherwise.
    SpriteTexture* ExactTextureFor(const std::shared_ptr<Sprite>& sprite, int w, int h);
    // The nine slices of a draw composed once at its size; null where the
    // sprite is drawn at ever new sizes.
    SpriteTexture* SlicedTextureFor(const std::shared_ptr<Sprite>& sprite, const RectF& dst, const SpriteDraw& how,
                                    SpriteTexture& stepped);
    // Whether a sprite (or its sliced draws) keeps to a few sizes.
    bool SettledSize(std::uint64_t key, int w, int h);
    SpriteTexture* TextureFor(const std::shared_ptr<Sprite>& sprite, const RectF& dst, const SpriteDraw& how);
    // The text's raster (cached, or made for this one call); null when it cannot be drawn.
    const TextCache::Entry* TextEntry(std::string_view text, const TextStyle& style);
    static SDL_Rect TextDestination(const TextCache::Entry& entry, const TextStyle& style, const RectF& box,
                                    TextVerticalAlign vertical);
    SDL_Texture* DiscTexture(int radius);
    TexturePtr MakeTexture(SDL_Surface& surface) const;
    void ApplyClip();
    bool ClippedAway() const;

    SdlRendererPtr m_renderer; // first: destroyed after every texture below
    FontLibrary m_fonts;
    TextCache m_textCache;
    TextCaching m_caching;
    std::unordered_map<std::uint64_t, SpriteTexture> m_sprites;
    std::unordered_map<int, TexturePtr> m_discs;
    std::unordered_map<std::string, SpriteTexture> m_slicedSprites;
    std::unordered_map<std::uint64_t, DrawnSizes> m_drawnSizes;
    std::unordered_map<std::uint64_t, TexturePtr> m_keptPixels;
    std::uint64_t m_rasterGeneration = 0;
    std::vector<RectF> m_clips;
    TextCache::Entry m_uncachedText;
    std::int64_t m_frame = 0;
    bool m_fontErrorLogged = false;
};

} // namespace engine
