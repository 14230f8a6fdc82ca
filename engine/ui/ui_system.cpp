#include "engine/ui/ui_system.h"

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_tree.h"

namespace engine {

UiSystem::UiSystem(Runtime& runtime) {
    runtime.GetService<Input>();
    runtime.AddStep(LoopStep::Animate,
                    [](Runtime& r) { UiTree::Layout(r.GetScenes(), r.GetService<Screen>().GetViewport()); });
}

} // namespace engine
