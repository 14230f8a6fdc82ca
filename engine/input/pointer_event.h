#pragma once

#include "engine/math.h"

namespace engine {

enum class PointerEventType { Down, Up, Move, Wheel };

// One thing the primary pointer (first touch or left mouse button) did, in
// screen pixels. `wheel` is in steps, positive away from the user.
struct PointerEvent {
    PointerEventType type = PointerEventType::Move;
    Vec2 position;
    float wheel = 0;
};

} // namespace engine
