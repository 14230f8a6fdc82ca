#pragma once

#include <algorithm>

#include "engine/math.h"

namespace engine {

// A rectangle in screen pixels: origin at the top-left, Y down.
struct RectF {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    bool Empty() const { return w <= 0 || h <= 0; }
    Vec2 Centre() const { return {x + w / 2, y + h / 2}; }
    // Half-open on the right and bottom edges, so neighbouring rects never share a pixel.
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    RectF Intersect(const RectF& o) const {
        float left = std::max(x, o.x);
        float top = std::max(y, o.y);
        float right = std::min(x + w, o.x + o.w);
        float bottom = std::min(y + h, o.y + o.h);
        return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
    friend bool operator==(const RectF&, const RectF&) = default;
};

} // namespace engine
