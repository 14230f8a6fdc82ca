#pragma once

#include "engine/math.h"
#include "engine/render/rect.h"

namespace engine {

// The one mapping between the reference canvas and screen pixels. The
// canvas is 1080x1920 reference units with its origin at the centre and Y
// up; it is scaled evenly to fit the screen and centred there, which leaves
// bars on the two sides that do not match 9:16. Every conversion of a UI or
// world position to pixels goes through here.
class Viewport {
public:
    static constexpr float ReferenceWidth = 1080;
    static constexpr float ReferenceHeight = 1920;

    static Viewport Fit(int screenWidth, int screenHeight);

    // Screen pixels per reference unit.
    float Scale() const { return m_scale; }
    // The canvas on screen, bars excluded.
    RectF Bounds() const { return m_bounds; }
    int ScreenWidth() const { return m_screenWidth; }
    int ScreenHeight() const { return m_screenHeight; }

    Vec2 ToScreen(Vec2 reference) const;
    Vec2 ToReference(Vec2 screen) const;
    // The screen rectangle of a reference-space box given by its centre and size.
    RectF ToScreen(Vec2 centre, Vec2 size) const;

private:
    float m_scale = 1;
    RectF m_bounds;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
};

} // namespace engine
