#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "engine/frame/headless_backend.h"
#include "engine/render/viewport.h"
#include "engine/scene_object.h"
#include "engine/ui/ui_tree.h"
#include "tests/support/rects.h"
#include "tests/support/screenshots.h"

namespace testsupport {

// Adds to a fixture with a runtime what a look test needs: the screen drawn
// as a phone shows it (Screenshots), saved for a person to judge, and the
// boxes and pixels of what it drew, so a test asserts what is on screen and
// where.
template <class Fixture> class LookTest : public Fixture {
protected:
    LookTest() : shots(*this->runtime) {}

    // Two frames (so what changed is laid out and drawn), then the shot.
    const SDL_Surface& Shoot(const std::string& name) {
        this->RunFrames(2);
        return ShootNow(name);
    }
    // The shot of the frame as it stands.
    const SDL_Surface& ShootNow(const std::string& name) {
        shots.Shoot(name);
        return shots.Surface();
    }
    engine::Viewport View() const { return shots.GetViewport(); }
    // Where a widget is drawn, in screen pixels; a failure when it is not shown.
    engine::RectF ScreenRect(engine::SceneObject& object) const {
        std::optional<engine::UiNode> node = engine::UiTree::NodeOf(object, View());
        if (!node) {
            ADD_FAILURE() << object.Name() << " is not shown";
            return {};
        }
        return node->ScreenRect(View());
    }
    static bool Inside(const engine::RectF& inner, const engine::RectF& outer) {
        return testsupport::Inside(inner, outer);
    }
    // Pixels of the rect for which `pred` holds.
    static int Count(const SDL_Surface& shot, const engine::RectF& rect,
                     const std::function<bool(engine::Color)>& pred) {
        int count = 0;
        for (int y = std::max(0, static_cast<int>(rect.y)); y < std::min(shot.h, static_cast<int>(rect.y + rect.h));
             ++y) {
            for (int x = std::max(0, static_cast<int>(rect.x)); x < std::min(shot.w, static_cast<int>(rect.x + rect.w));
                 ++x) {
                count += pred(engine::HeadlessBackend::ReadPixel(shot, x, y)) ? 1 : 0;
            }
        }
        return count;
    }
    static float Brightness(engine::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
    static bool IsDark(engine::Color c) { return Brightness(c) < 0.25f; }
    static bool IsJade(engine::Color c) { return c.g > c.r + 0.15f && c.g > 0.3f; }
    static bool IsGreen(engine::Color c) { return c.g > 0.35f && c.g > c.r + 0.2f && c.g > c.b + 0.2f; }
    static bool IsBlue(engine::Color c) { return c.b > 0.6f && c.b > c.r + 0.4f && c.b > c.g + 0.4f; }
    static bool IsRed(engine::Color c) { return c.r > 0.6f && c.r > c.g + 0.3f && c.r > c.b + 0.3f; }
    // Pixels that stand out from a light paper: the ink of a text.
    static bool IsInk(engine::Color c) { return Brightness(c) < 0.55f; }

    Screenshots shots;
};

} // namespace testsupport
