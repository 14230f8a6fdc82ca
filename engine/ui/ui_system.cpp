/*
 * Adds a step to the Layout phase that runs the shared UI layout with the current screen viewport.
 */
#include "engine/ui/ui_system.h"

#include "engine/render/screen.h"
#include "engine/ui/ui_tree.h"

namespace engine {

UiSystem::UiSystem(Runtime& runtime) {
    runtime.AddStep(FramePhase::Layout,
                    [](Runtime& r) { UiTree::Layout(r.GetScenes(), r.GetService<Screen>().GetViewport()); });
}

} // namespace engine
