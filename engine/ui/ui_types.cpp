/*
 * Ties the type names used in scene data to the C++ behaviour classes, in a single function that
 * fills the BehaviourTypes registry.
 */
#include "engine/ui/ui_types.h"

#include "engine/animation/keyframe_animation.h"
#include "engine/behaviour_types.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout.h"

namespace engine {

// Each string is the key a scene uses for the type, so renaming a C++ class does not require a new
// key, while changing a key affects the scenes that use it.
void RegisterUiTypes() {
    BehaviourTypes::Register<RectTransform>("RectTransform");
    BehaviourTypes::Register<Canvas>("Canvas");
    BehaviourTypes::Register<CanvasGroup>("CanvasGroup");
    BehaviourTypes::Register<Image>("Image");
    BehaviourTypes::Register<Text>("Text");
    BehaviourTypes::Register<Button>("Button");
    BehaviourTypes::Register<Slider>("Slider");
    BehaviourTypes::Register<ScrollList>("ScrollList");
    BehaviourTypes::Register<VerticalLayout>("VerticalLayout");
    // The sprite, camera and animation types are registered here along with the UI widgets.
    BehaviourTypes::Register<SpriteRenderer>("SpriteRenderer");
    BehaviourTypes::Register<Camera>("Camera");
    BehaviourTypes::Register<KeyframeAnimation>("KeyframeAnimation");
}

} // namespace engine
