#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class SdlRenderer;

// One recorded drawing call with the clip in force when it was made and the
// pixels it may touch. Two commands are equal when they would paint the same
// pixels: same kind, arguments and clip.
struct DrawCommand {
    enum class Kind { Fill, RoundedFill, Sprite, Text };

    Kind kind = Kind::Fill;
    RectF rect; // the filled rectangle, the sprite's destination, the text's box
    Color color;
    float radius = 0;
    std::shared_ptr<Sprite> sprite;
    SpriteDraw how;
    std::string text;
    TextStyle style;
    TextVerticalAlign vertical = TextVerticalAlign::Top;
    float alpha = 1; // of a text
    bool clipped = false;
    RectF clip;

    // Whole pixels the command may change (within the clip); empty: none.
    SDL_Rect bounds{};
    // Whole pixels it surely paints opaque; empty: none.
    SDL_Rect cover{};
    // Cut by a clip it paints the same pixels as uncut. A scaled, turned or
    // sliced sprite is resampled from the cut part and may differ.
    bool exact = true;

    bool SameDrawing(const DrawCommand& other) const;
};

// A Renderer that records instead of drawing, so that a frame can be
// compared with the one on screen and replayed over only what changed. It
// asks the renderer it stands for how large a text is laid out and whether
// a sprite is opaque, as both depend on that renderer's rasters.
class DrawList final : public Renderer {
public:
    // Starts the target's frame (its rasters' use is counted from here).
    explicit DrawList(SdlRenderer& target);

    int OutputWidth() const override { return m_width; }
    int OutputHeight() const override { return m_height; }
    // Recorded as an opaque fill of the whole output.
    void BeginFrame(Color clear) override;
    void FillRect(const RectF& rect, Color color) override;
    void FillRoundedRect(const RectF& rect, float radius, Color color) override;
    void DrawSprite(const std::shared_ptr<Sprite>& sprite, const RectF& dst, const SpriteDraw& how) override;
    void DrawText(std::string_view text, const TextStyle& style, const RectF& box, TextVerticalAlign vertical,
                  float alpha) override;
    void PushClip(const RectF& rect) override;
    void PopClip() override;
    void EndFrame() override {}
    // Nothing is drawn here; null.
    SurfacePtr ReadPixels() override { return nullptr; }

    const std::vector<DrawCommand>& Commands() const { return m_commands; }
    // Drops every command whose pixels a later opaque command paints over
    // entirely: it would be drawn only to be hidden.
    void DropHidden();
    // Draws the commands that touch each of `areas` into the target,
    // clipped to it (the whole output when `areas` is null), without
    // clearing anything first, and ends the target's frame.
    void Replay(const std::vector<SDL_Rect>* areas) const;
    // Draws the commands from `from` up to `to` that touch `area` into the
    // target, clipped to it; the frame stays open.
    void ReplayPart(const SDL_Rect& area, std::size_t from, std::size_t to) const;
    std::vector<DrawCommand> TakeCommands() { return std::move(m_commands); }

private:
    DrawCommand& Add(DrawCommand::Kind kind, const RectF& rect);
    void Finish(DrawCommand& command, const SDL_Rect& touched, const SDL_Rect& painted);
    void ReplayArea(const SDL_Rect* area, std::size_t from, std::size_t to) const;

    SdlRenderer* m_target;
    int m_width = 0;
    int m_height = 0;
    std::vector<RectF> m_clips;
    std::vector<DrawCommand> m_commands;
};

// Whole-pixel rectangle helpers of the draw list and the frame composer.
namespace pixel_rect {
bool Empty(const SDL_Rect& r);
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b);
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b);
bool Contains(const SDL_Rect& outer, const SDL_Rect& inner);
// The pixels a float rectangle reaches into (rounded outwards).
SDL_Rect Outer(const RectF& r);
// The pixels a float rectangle covers whole (rounded inwards).
SDL_Rect Inner(const RectF& r);
} // namespace pixel_rect

} // namespace engine
