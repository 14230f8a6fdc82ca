/*
 * Fits the reference canvas to a window once, in Fit, and keeps the scale and the canvas
 * rectangle. The conversions use only these two, so they undo each other while the scale is above
 * zero.
 */
#include "engine/render/viewport.h"

#include <algorithm>

namespace engine {

Viewport Viewport::Fit(int screenWidth, int screenHeight) {
    Viewport v;
    v.m_screenWidth = std::max(screenWidth, 0);
    v.m_screenHeight = std::max(screenHeight, 0);
    const float w = static_cast<float>(v.m_screenWidth);
    const float h = static_cast<float>(v.m_screenHeight);
    // The smaller ratio lets both sides fit: 1080x2400 gives min(1, 1.25) = 1 and bounds {0, 240,
    // 1080, 1920}.
    v.m_scale = std::min(w / ReferenceWidth, h / ReferenceHeight);
    const float bw = ReferenceWidth * v.m_scale;
    const float bh = ReferenceHeight * v.m_scale;
    v.m_bounds = {(w - bw) / 2, (h - bh) / 2, bw, bh};
    return v;
}

Vec2 Viewport::ToScreen(Vec2 reference) const {
    return {m_bounds.x + (reference.x + ReferenceWidth / 2) * m_scale,
            m_bounds.y + (ReferenceHeight / 2 - reference.y) * m_scale};
}

Vec2 Viewport::ToReference(Vec2 screen) const {
    // A screen with a zero side has scale 0, which must not be divided by.
    if (m_scale <= 0) {
        return {};
    }
    return {(screen.x - m_bounds.x) / m_scale - ReferenceWidth / 2,
            ReferenceHeight / 2 - (screen.y - m_bounds.y) / m_scale};
}

RectF Viewport::ToScreen(Vec2 centre, Vec2 size) const {
    Vec2 topLeft = ToScreen({centre.x - size.x / 2, centre.y + size.y / 2});
    return {topLeft.x, topLeft.y, size.x * m_scale, size.y * m_scale};
}

} // namespace engine
