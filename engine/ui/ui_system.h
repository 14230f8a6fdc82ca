#pragma once

#include "engine/runtime.h"

namespace engine {

// The per-runtime part of the UI: lays out vertical lists and scroll
// contents once a frame, at the Animate step (after the updates and the
// tweens, before drawing), whether or not the frame is drawn, and makes
// sure pointer input reaches the widgets. Every canvas asks for it.
class UiSystem final : public RuntimeService {
public:
    explicit UiSystem(Runtime& runtime);
};

} // namespace engine
