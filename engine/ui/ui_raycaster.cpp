#include "engine/ui/ui_raycaster.h"

#include "engine/render/screen.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree.h"

namespace engine {

std::optional<UiHit> UiRaycaster::Raycast(const SceneManager& scenes, const Viewport& viewport, Vec2 screenPoint) {
    std::optional<UiHit> hit;
    for (Canvas* canvas : UiTree::Canvases(scenes)) {
        UiTree::Walk(*canvas, viewport, [&](const UiNode& node) {
            if (node.alpha <= 0 || !node.blocksRaycasts) {
                return false;
            }
            if (node.clipped && !node.clip.Contains(screenPoint)) {
                return false;
            }
            SceneObject& object = *node.object;
            // A list catches the pointer anywhere in its window, so a wheel
            // or drag over a row's undrawn or see-through part still scrolls
            // it instead of reaching what lies behind the list.
            if (node.clipsHere && node.clip.Contains(screenPoint)) {
                hit = UiHit{nullptr, &object, node.interactable};
            }
            for (std::size_t i = 0; i < object.BehaviourCount(); ++i) {
                auto* graphic = dynamic_cast<Graphic*>(object.Behaviour(i));
                if (graphic == nullptr || !graphic->Enabled() || graphic->IsDestroyMarked() ||
                    !graphic->IsRaycastTarget()) {
                    continue;
                }
                if (node.ScreenRect(viewport).Contains(screenPoint)) {
                    hit = UiHit{graphic, &object, node.interactable};
                }
            }
            return true;
        });
    }
    return hit;
}

std::optional<UiHit> UiRaycaster::Raycast(Runtime& runtime, Vec2 screenPoint) {
    const Viewport viewport = runtime.GetService<Screen>().GetViewport();
    // Asked between phases, right after a change: the boxes must be current.
    UiTree::Layout(runtime.GetScenes(), viewport);
    return Raycast(runtime.GetScenes(), viewport, screenPoint);
}

} // namespace engine
