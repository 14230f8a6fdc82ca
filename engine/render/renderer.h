#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/math.h"
#include "engine/render/rect.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/text_rasterizer.h"

namespace engine {

class Sprite;

enum class FlipX { No, Yes };

// How a sprite is drawn into its rectangle.
struct SpriteDraw {
    // Multiplies the sprite's colours; its alpha fades the whole sprite.
    Color tint;
    // Nine-slice borders in sprite pixels (left, top, right, bottom): the
    // corners keep their shape, the edges and the centre stretch. All zero:
    // the whole sprite stretches.
    std::array<float, 4> slice{};
    // Screen pixels per sprite pixel for the borders.
    float sliceScale = 1;
    // Degrees counter-clockwise around the rectangle's centre.
    float rotation = 0;
    FlipX flip = FlipX::No;
};

// What the frame is drawn with: the same calls for the window and for the
// headless surface. Coordinates are screen pixels (origin top-left, Y
// down); conversions from canvas or world space happen before, in Viewport.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual int OutputWidth() const = 0;
    virtual int OutputHeight() const = 0;

    // Clears to `clear` and forgets any clip.
    virtual void BeginFrame(Color clear) = 0;
    virtual void FillRect(const RectF& rect, Color color) = 0;
    // Corners rounded with `radius` pixels (at most half the shorter side).
    virtual void FillRoundedRect(const RectF& rect, float radius, Color color) = 0;
    virtual void DrawSprite(const std::shared_ptr<Sprite>& sprite, const RectF& dst, const SpriteDraw& how) = 0;
    // The text aligned in `box` (horizontally by the style, vertically by
    // `vertical`), faded by `alpha` (the style colour's alpha is ignored).
    virtual void DrawText(std::string_view text, const TextStyle& style, const RectF& box, TextVerticalAlign vertical,
                          float alpha) = 0;
    // Clips everything drawn until the matching PopClip to `rect`, within
    // the clip already in force.
    virtual void PushClip(const RectF& rect) = 0;
    virtual void PopClip() = 0;
    // Ends the frame's drawing (flushes; cached resources unused for long are freed).
    virtual void EndFrame() = 0;
    // A copy of what was drawn, opaque ARGB; null with the error logged on failure.
    virtual SurfacePtr ReadPixels() = 0;
};

} // namespace engine
