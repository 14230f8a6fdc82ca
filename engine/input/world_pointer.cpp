/*
 * Hands pointer presses to behaviours on world objects that have colliders. Each run of Step reads
 * the events of the current frame it has not yet seen, picks an object on Down and remembers it
 * weakly, then tells that same object on Up, wherever the pointer is by then.
 */
#include "engine/input/world_pointer.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene_object.h"

namespace engine {

// The step keeps a plain this, so the service must live as long as the runtime can run its steps.
WorldPointer::WorldPointer(Runtime& runtime) {
    runtime.GetService<Input>();
    runtime.AddStep(FramePhase::WorldInput, [this](Runtime& r) { Step(r); });
}

SceneObject* WorldPointer::Hit(Runtime& runtime, Vec2 screen) const {
    Camera* camera = Camera::Main(runtime.GetScenes());
    if (camera == nullptr) {
        return nullptr;
    }
    const Vec2 world = camera->ScreenToWorld(screen, runtime.GetService<Screen>().GetViewport());
    // The last collider found is the one drawn last, so on top.
    SceneObject* hit = nullptr;
    runtime.GetScenes().ForEach<Collider2D>(Inactive::Exclude, [&hit, world](Collider2D* collider) {
        if (collider->Contains(world)) {
            hit = &collider->GetObject();
        }
    });
    return hit;
}

void WorldPointer::Step(Runtime& runtime) {
    Input& input = runtime.GetService<Input>();
    // m_seen counts the events handled this frame. If Step runs again after three events and two
    // more have come, it handles only indexes 3 and 4.
    if (runtime.GetTime().FrameCount() != m_frame) {
        m_frame = runtime.GetTime().FrameCount();
        m_seen = 0;
    }
    const auto& events = input.FrameEvents();
    for (; m_seen < events.size(); ++m_seen) {
        const PointerEvent event = events[m_seen];
        auto deliver = [&](SceneObject& object, bool down) {
            // The count is read again on each pass, so the index stays in range if a handler
            // changes the behaviours.
            for (std::size_t i = 0; i < object.BehaviourCount(); ++i) {
                SceneBehaviour* behaviour = object.Behaviour(i);
                auto* handler = dynamic_cast<PointerPressHandler*>(behaviour);
                if (handler == nullptr || !behaviour->IsActiveAndEnabled()) {
                    continue;
                }
                if (down) {
                    handler->OnPointerPressDown(event.position);
                } else {
                    handler->OnPointerPressUp(event.position);
                }
            }
        };
        if (event.type == PointerEventType::Down) {
            // A miss stores null, so the matching Up is dropped.
            m_pressed.Reset(Hit(runtime, event.position));
            if (SceneObject* object = m_pressed.Get()) {
                deliver(*object, true);
            }
        } else if (event.type == PointerEventType::Up) {
            if (SceneObject* object = m_pressed.Get()) {
                m_pressed.Reset();
                deliver(*object, false);
            }
        }
    }
}

} // namespace engine
