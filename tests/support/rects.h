#pragma once

#include "engine/render/rect.h"

namespace testsupport {

// A drawn box lies wholly within another, give or take a pixel of rounding;
// an empty box lies nowhere.
inline bool Inside(const engine::RectF& inner, const engine::RectF& outer) {
    constexpr float Slack = 1;
    return !inner.Empty() && inner.x >= outer.x - Slack && inner.y >= outer.y - Slack &&
           inner.x + inner.w <= outer.x + outer.w + Slack && inner.y + inner.h <= outer.y + outer.h + Slack;
}

} // namespace testsupport
