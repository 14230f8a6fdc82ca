#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/task.h"

namespace engine {
class Runtime;
}

// A script of the run (headless or in a window): one action a line, run in order on the
// loop, so whole games can be driven and checked from outside.
//   tap X Y        a tap at a point of the 1080×1920 canvas (centre origin, Y up)
//   tap NAME       a tap at the centre of a named widget or scene object
//   click NAME     press and release a button by name
//   wheel X Y N    N wheel steps (positive away from the player) at a canvas point
//   drag X1 Y1 X2 Y2  a press at one canvas point, moved to the other over
//                  DragFrames frames and released there
//   wait SECONDS   game seconds
//   screenshot N   N.png into --screenshot-dir
//   quit
//   kill           ends the process at once by SIGKILL, as a crash would:
//                  nothing runs on the way out (tests of what a crash keeps)
// '#' starts a comment; blank lines are skipped. After the last line the
// run quits, as if the script ended with `quit`.
struct ScriptAction {
    enum class Kind { TapPoint, TapName, Click, Wheel, Drag, Wait, Screenshot, Quit, Kill };
    // Frames a drag's movement takes: slow enough to pass the drag threshold
    // before the release, as a finger would.
    static constexpr int DragFrames = 10;
    Kind kind = Kind::Quit;
    engine::Vec2 point;
    engine::Vec2 to; // drag
    std::string name;
    double seconds = 0;
    float steps = 0; // wheel
    int line = 0;
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raises ScriptError naming the file and line of the first bad line.
std::vector<ScriptAction> ParseScript(const std::string& text, const std::string& source);
// A script longer than this is refused unread (a device never ends).
inline constexpr std::size_t MaxScriptBytes = std::size_t{1} << 20;
std::vector<ScriptAction> LoadScript(const std::filesystem::path& file);

// Runs the actions; screenshots need the headless backend and a folder.
// An action that cannot be done (nothing of that name, no screenshot
// folder) is logged with its line and marks the script failed.
engine::Task<void> RunScript(engine::Runtime& runtime, std::vector<ScriptAction> actions,
                             std::filesystem::path screenshotDir);

// Whether an action of the script could not be done: the run then exits
// with status 1 after its summary.
bool ScriptFailed();
