/*
 * Paints one frame from back to front: the background, the sprites seen by the main camera, then
 * the canvases with their graphics. Draw fits a single viewport to the output and passes it to the
 * layout and to both drawing steps, so they agree on positions. The UI is laid out before the
 * frame begins.
 */
#include "engine/frame/frame_drawer.h"

#include <algorithm>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/viewport.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

constexpr Color LetterboxColor{0.02f, 0.03f, 0.035f, 1};
constexpr Color DefaultBackground{0.05f, 0.07f, 0.08f, 1};

void DrawWorld(const SceneManager& scenes, Renderer& renderer, const Viewport& viewport) {
    const Camera* camera = Camera::Main(scenes);
    // Fills only the viewport, so the colour given to BeginFrame stays visible as bars around it.
    renderer.FillRect(viewport.Bounds(), camera != nullptr ? camera->Background() : DefaultBackground);
    if (camera == nullptr) {
        return;
    }
    std::vector<SpriteRenderer*> sprites = scenes.FindAll<SpriteRenderer>(Inactive::Exclude);
    // Stable, so sprites of equal order keep the order in which FindAll gave them.
    std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return a->SortingOrder() < b->SortingOrder();
    });
    renderer.PushClip(viewport.Bounds());
    for (const SpriteRenderer* sprite : sprites) {
        sprite->Draw(renderer, *camera, viewport);
    }
    renderer.PopClip();
}

void DrawCanvas(Canvas& canvas, Renderer& renderer, const Viewport& viewport) {
    const UiDrawContext context{renderer, viewport};
    UiTree::Walk(
        canvas, viewport,
        [&](const UiNode& node) {
            // Tested before the clip is pushed, so a node turned away here leaves nothing on the
            // clip stack.
            if (node.alpha <= 0) {
                return false;
            }
            if (node.clipsHere) {
                renderer.PushClip(node.clip);
            }
            SceneObject& object = *node.object;
            for (std::size_t i = 0; i < object.BehaviourCount(); ++i) {
                auto* graphic = dynamic_cast<Graphic*>(object.Behaviour(i));
                // The cast gives null for behaviours that are not graphics. One marked for
                // destruction can still be on the object and is passed over.
                if (graphic != nullptr && graphic->Enabled() && !graphic->IsDestroyMarked()) {
                    graphic->Draw(context, node);
                }
            }
            return true;
        },
        [&](const UiNode& node) {
            // Undoes the push made on entering the node; until then its clip also bounds what is
            // drawn in between.
            if (node.clipsHere) {
                renderer.PopClip();
            }
        });
}

} // namespace

void FrameDrawer::Draw(SceneManager& scenes, Renderer& renderer) {
    const Viewport viewport = Viewport::Fit(renderer.OutputWidth(), renderer.OutputHeight());
    UiTree::Layout(scenes, viewport);
    renderer.BeginFrame(LetterboxColor);
    DrawWorld(scenes, renderer, viewport);
    for (Canvas* canvas : UiTree::Canvases(scenes)) {
        DrawCanvas(*canvas, renderer, viewport);
    }
    renderer.EndFrame();
}

} // namespace engine
