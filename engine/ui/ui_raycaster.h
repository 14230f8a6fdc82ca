#pragma once

#include <optional>

#include "engine/math.h"
#include "engine/render/viewport.h"

namespace engine {

class Graphic;
class Runtime;
class SceneManager;
class SceneObject;

struct UiHit {
    // None when the hit is a scroll list's window itself.
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
    // False when a group above it is not interactable: the hit still
    // catches the pointer, but its buttons must not react.
    bool interactable = true;
};

// The UI raycast: the topmost raycast-target graphic under a screen point,
// or the scroll list whose window holds the point when none of its rows'
// graphics does.
// Topmost follows the draw order: later canvases over earlier ones, later
// siblings over earlier ones, children over parents. Inactive objects,
// disabled graphics, subtrees of a group at alpha zero or not blocking
// raycasts, and anything outside the clip of a scroll list above it are
// passed by; a graphic whose own colour is transparent still counts (an
// invisible tap catcher is a common widget).
class UiRaycaster {
public:
    static std::optional<UiHit> Raycast(const SceneManager& scenes, const Viewport& viewport, Vec2 screenPoint);
    // Through the runtime's screen, laying the UI out first if it changed.
    static std::optional<UiHit> Raycast(Runtime& runtime, Vec2 screenPoint);
    static bool IsOverUi(Runtime& runtime, Vec2 screenPoint) { return Raycast(runtime, screenPoint).has_value(); }
};

} // namespace engine
