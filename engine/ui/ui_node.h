#pragma once

#include "engine/math.h"
#include "engine/render/rect.h"
#include "engine/render/viewport.h"

namespace engine {

class Renderer;
class SceneObject;

// One UI object as a walk of its canvas sees it: its rectangle in canvas
// space (reference units from the canvas centre, Y up) and what its
// ancestors' groups and clips pass down to it.
struct UiNode {
    SceneObject* object = nullptr;
    Vec2 centre;
    // The rectangle's size in the object's own units; Size() applies the scale.
    Vec2 localSize;
    // The product of the object's and its ancestors' scales.
    float scale = 1;
    // The product of the group alphas above and on the object.
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    RectF clip; // screen pixels, when clipped
    // Whether this object starts a clip of its own (a scroll list).
    bool clipsHere = false;

    Vec2 Size() const { return localSize * scale; }
    RectF ScreenRect(const Viewport& viewport) const { return viewport.ToScreen(centre, Size()); }
};

struct UiDrawContext {
    Renderer& renderer;
    const Viewport& viewport;
};

} // namespace engine
