#pragma once

#include <memory>

#include "app/options.h"
#include "engine/backend.h"

namespace engine {
class Runtime;
}

// The backend the flags ask for: the headless one (virtual clock, software
// drawing, screenshots at the given frames) or the window. Throws
// engine::NoDisplayError when a window is wanted and there is no display,
// engine::FontError naming the font file when it cannot be opened.
std::unique_ptr<engine::Backend> MakeBackend(const AppOptions& options);

// Points the drawing services of a new runtime at the game's assets.
void PrepareDrawing(engine::Runtime& runtime, const AppOptions& options);

// What to print, on one line, when there is no display.
inline constexpr const char* NoDisplayHint = "no display, use --headless --frames N --screenshot-dir D";
