#pragma once

#include "engine/math.h"
#include "engine/scene_behaviour.h"

namespace engine {

// A world-space shape that presses land on: a circle when `radius` is set,
// else a box of `size`, centred on the object (plus `offset`), scaled with
// it. Objects with a collider receive the start of a press on them and the
// end of that press (PointerPressHandler), like a mouse-down and mouse-up.
class Collider2D final : public SceneBehaviour {
public:
    float radius = 0;
    Vec2 size{100, 100};
    Vec2 offset;

    bool Contains(Vec2 world) const;
    void ReadFields(FieldReader& fields) override;

protected:
    // Presses reach colliders only once one exists.
    void Wake() override;
};

// Implemented by behaviours on an object with a collider. The press
// begins on the collider; its end is delivered wherever the pointer is
// then. Neither looks at the UI: a handler that must not react over the UI
// asks Input::IsPointerOverUi itself.
class PointerPressHandler {
public:
    virtual ~PointerPressHandler() = default;
    virtual void OnPointerPressDown(Vec2 screen) = 0;
    virtual void OnPointerPressUp(Vec2 screen) = 0;
};

} // namespace engine
