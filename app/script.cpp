/*
 * Reads a run's script into a list of actions and plays that list on the game loop. LoadScript
 * reads the file and ParseScript checks every line before anything runs, so a badly written line
 * stops the program at the start. RunScript is a coroutine that queues input or waits, one action
 * at a time, and lets the queued input finish before going on. An action that fails while running
 * does not stop the script: it is logged and sets a flag, which main reads through ScriptFailed
 * for the exit status.
 */
#include "app/script.h"

#include <charconv>
#include <csignal>
#include <cmath>

#include "engine/input/headless_input.h"
#include "engine/file_text.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/frame/headless_backend.h"
#include "engine/render/screen.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"

namespace {

// Shared by the whole process: RunScript clears it at its start, Failed sets it, and it stays set
// until another script runs.
bool g_failed = false;

void Failed(const std::string& message) {
    engine::EngineLog::Error(message);
    g_failed = true;
}

// True only when the whole word is one finite number. from_chars stops at the first character it
// cannot use, so 12px leaves ptr short of end and is refused. It also reads inf and nan, which
// isfinite turns away, and it takes no leading plus sign.
bool ParseNumber(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    auto [ptr, error] = std::from_chars(word.data(), end, out);
    return error == std::errc() && ptr == end && std::isfinite(out);
}

} // namespace

std::vector<ScriptAction> ParseScript(const std::string& text, const std::string& source) {
    std::vector<ScriptAction> actions;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Blank and comment lines are counted too, so the number in a message matches the one an
        // editor shows.
        ++number;
        // The comment starts at the first '#', even inside a word: "tap Shop#2" becomes "tap
        // Shop". With the split at white space below, a name can hold neither '#' nor a space.
        if (auto hash = raw.find('#'); hash != std::string::npos) {
            raw.erase(hash);
        }
        std::istringstream words(raw);
        std::vector<std::string> parts;
        for (std::string word; words >> word;) {
            parts.push_back(word);
        }
        if (parts.empty()) {
            continue;
        }
        // Builds the error and leaves the throw to the caller, so each exit from the loop is
        // visible where it happens.
        auto fail = [&](const std::string& problem) -> ScriptError {
            return ScriptError("script '" + source + "' line " + std::to_string(number) + ": " + problem);
        };
        ScriptAction action;
        action.line = number;
        const std::string& verb = parts[0];
        double x = 0, y = 0, z = 0, w = 0;
        // The number of words picks the form of tap: "tap 10 20" is a point, while "tap 10" looks
        // for something named 10. "tap a b" fits neither form and ends as bad arguments.
        if (verb == "tap" && parts.size() == 3 && ParseNumber(parts[1], x) && ParseNumber(parts[2], y)) {
            action.kind = ScriptAction::Kind::TapPoint;
            action.point = {static_cast<float>(x), static_cast<float>(y)};
        } else if (verb == "tap" && parts.size() == 2) {
            action.kind = ScriptAction::Kind::TapName;
            action.name = parts[1];
        } else if (verb == "wheel" && parts.size() == 4 && ParseNumber(parts[1], x) && ParseNumber(parts[2], y) &&
                   ParseNumber(parts[3], z)) {
            action.kind = ScriptAction::Kind::Wheel;
            action.steps = static_cast<float>(z);
            action.point = {static_cast<float>(x), static_cast<float>(y)};
        } else if (verb == "drag" && parts.size() == 5 && ParseNumber(parts[1], x) && ParseNumber(parts[2], y) &&
                   ParseNumber(parts[3], z) && ParseNumber(parts[4], w)) {
            action.kind = ScriptAction::Kind::Drag;
            action.point = {static_cast<float>(x), static_cast<float>(y)};
            action.to = {static_cast<float>(z), static_cast<float>(w)};
        } else if (verb == "click" && parts.size() == 2) {
            action.kind = ScriptAction::Kind::Click;
            action.name = parts[1];
        } else if (verb == "wait" && parts.size() == 2 && ParseNumber(parts[1], x) && x >= 0) {
            action.kind = ScriptAction::Kind::Wait;
            action.seconds = x;
        } else if (verb == "screenshot" && parts.size() == 2 && parts[1].find('/') == std::string::npos &&
                   parts[1] != "." && parts[1] != "..") {
            // The name is a single file name, since RunScript appends .png and joins it to the
            // screenshot folder: shop becomes shop.png, while a/b is refused.
            action.kind = ScriptAction::Kind::Screenshot;
            action.name = parts[1];
        } else if (verb == "quit" && parts.size() == 1) {
            action.kind = ScriptAction::Kind::Quit;
        } else if (verb == "kill" && parts.size() == 1) {
            action.kind = ScriptAction::Kind::Kill;
        } else if (verb == "tap" || verb == "click" || verb == "wheel" || verb == "drag" || verb == "wait" ||
                   verb == "screenshot" || verb == "quit" || verb == "kill") {
            // Reached when the verb is known but its words did not fit a branch above. A new verb
            // has to be added to this list as well, or its bad arguments are reported as an
            // unknown action.
            throw fail("bad arguments for '" + verb + "'");
        } else {
            throw fail("unknown action '" + verb + "'");
        }
        actions.push_back(std::move(action));
    }
    return actions;
}

std::vector<ScriptAction> LoadScript(const std::filesystem::path& file) {
    std::string problem;
    std::optional<std::string> text = engine::ReadFileText(file, MaxScriptBytes, problem);
    if (!text) {
        throw ScriptError("script '" + file.string() + "': " + problem);
    }
    return ParseScript(*text, file.string());
}

bool ScriptFailed() {
    return g_failed;
}

// The list and the folder are taken by value because the coroutine still uses them after the call
// has returned to main. The runtime is held by reference and has to outlive the script.
engine::Task<void> RunScript(engine::Runtime& runtime, std::vector<ScriptAction> actions,
                             std::filesystem::path screenshotDir) {
    g_failed = false;
    auto& input = runtime.GetService<engine::HeadlessInput>();
    // Let the first scene wake before the first action.
    co_await engine::NextUpdate();
    for (const ScriptAction& action : actions) {
        const std::string where = "script line " + std::to_string(action.line) + ": ";
        switch (action.kind) {
        case ScriptAction::Kind::TapPoint:
            input.QueueTap(action.point);
            break;
        case ScriptAction::Kind::TapName: {
            engine::Vec2 screen;
            // Widgets come before scene objects, so a widget wins when both carry the name.
            if (input.FindWidgetCentre(action.name, screen)) {
                input.QueueTapAtScreen(screen);
                break;
            }
            engine::SceneObject* object = runtime.GetScenes().FindObject(action.name);
            engine::Camera* camera = engine::Camera::Main(runtime.GetScenes());
            // Without a main camera a world position has no place on the screen, so that case is
            // reported like a missing object.
            if (object == nullptr || camera == nullptr) {
                Failed(where + "nothing named '" + action.name + "' to tap");
                break;
            }
            input.QueueTapAtScreen(
                camera->WorldToScreen(object->WorldPosition(), runtime.GetService<engine::Screen>().GetViewport()));
            break;
        }
        case ScriptAction::Kind::Click:
            input.QueueClick(action.name);
            break;
        case ScriptAction::Kind::Wheel:
            input.QueueWheel(action.point, action.steps);
            break;
        case ScriptAction::Kind::Drag:
            input.QueueDrag(action.point, action.to, ScriptAction::DragFrames);
            break;
        case ScriptAction::Kind::Wait:
            co_await engine::Delay(action.seconds);
            break;
        case ScriptAction::Kind::Screenshot: {
            // The cast gives null for the window backend, which ends in the logged failure below.
            auto* headless = dynamic_cast<engine::HeadlessBackend*>(&runtime.GetBackend());
            if (headless == nullptr || screenshotDir.empty()) {
                Failed(where + "screenshots need --headless and --screenshot-dir");
                break;
            }
            // Drawn after this frame's updates, as the player would see it.
            co_await engine::EndOfFrame();
            headless->SaveScreenshot(runtime, screenshotDir / (action.name + ".png"));
            break;
        }
        case ScriptAction::Kind::Quit:
            runtime.GetApplication().Quit();
            // Actions after a quit are not run.
            co_return;
        case ScriptAction::Kind::Kill:
            std::raise(SIGKILL);
            co_return;
        }
        // A tap or click takes two frames (down, then up).
        const int missed = input.MissedClicks();
        // Holds the next action back until the queued input has played out, so two actions never
        // overlap.
        while (!input.Idle()) {
            co_await engine::NextUpdate();
        }
        // A miss shows up only while the click is played, hence the count from before the wait.
        // Since actions run one at a time, a rise from 2 to 3 belongs to this one.
        if (input.MissedClicks() != missed) {
            Failed(where + "nothing named '" + action.name + "' to click");
        }
    }
    // The run ends with the script, so it never waits for frames that no
    // action will use.
    runtime.GetApplication().Quit();
}
