#pragma once

#include "engine/runtime.h"

namespace engine {

// The per-runtime part of the UI: lays out vertical lists and scroll
// contents at the Layout phase (after the updates and the tweens, before
// drawing), whether or not the frame is drawn. Every canvas asks for it.
class UiSystem final : public RuntimeService {
public:
    explicit UiSystem(Runtime& runtime);
};

} // namespace engine
