#pragma once

#include <string>

namespace engine {
class Runtime;
}

// One JSON object describing where the run ended, printed on stdout by the
// headless run: the procedure, the open pages (front last) and the saved
// state's values, or "loaded": false and no values when the run ended
// before the saved state was loaded.
std::string RunSummaryJson(engine::Runtime& runtime);
