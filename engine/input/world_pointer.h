#pragma once

#include "engine/input/collider.h"
#include "engine/object.h"
#include "engine/runtime.h"

namespace engine {

// Delivers presses to scene objects with a collider, at the loop's
// WorldInput phase (after the UI has had the frame's pointer events): the
// topmost collider under the pointer, through the first camera, gets the
// press; the same object gets its end. Presses on nothing are dropped.
class WorldPointer final : public RuntimeService {
public:
    explicit WorldPointer(Runtime& runtime);

    SceneObject* PressedObject() const { return m_pressed.Get(); }

private:
    void Step(Runtime& runtime);
    SceneObject* Hit(Runtime& runtime, Vec2 screen) const;

    ObjectRef<SceneObject> m_pressed;
    std::size_t m_seen = 0;
    std::int64_t m_frame = -1;
};

} // namespace engine
