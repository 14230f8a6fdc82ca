#pragma once

#include "engine/math.h"
#include "engine/render/viewport.h"
#include "engine/scene_behaviour.h"
#include "engine/scene_manager.h"

namespace engine {

// The view of the world sprites. It looks at its object's world position
// plus a shake offset (which a camera-shake tween drives), and shows
// `orthographicSize` world units from the centre to the top edge; world
// units equal reference units at the default size of 960, so a world
// sprite and a UI widget of the same size match. The area it shows is the
// canvas's, letterboxed the same way. The first active camera of lowest
// depth draws.
//
// Fields: "orthographicSize", "background" (colour), "depth".
class Camera final : public SceneBehaviour {
public:
    static constexpr float DefaultOrthographicSize = Viewport::ReferenceHeight / 2;

    // The camera that draws the world: the first active one of lowest depth.
    static Camera* Main(const SceneManager& scenes);

    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    Vec2 ShakeOffset() const { return m_shake; }
    void SetShakeOffset(Vec2 offset) { m_shake = offset; }
    Color Background() const { return m_background; }
    void SetBackground(Color color) { m_background = color; }
    int Depth() const { return m_depth; }

    // The world point at the view's centre: position plus shake.
    Vec2 ViewCentre() const;
    // Reference units per world unit.
    float Zoom() const;
    Vec2 WorldToScreen(Vec2 world, const Viewport& viewport) const;
    Vec2 ScreenToWorld(Vec2 screen, const Viewport& viewport) const;

    void ReadFields(FieldReader& fields) override;

private:
    float m_orthographicSize = DefaultOrthographicSize;
    Vec2 m_shake;
    Color m_background{0.05f, 0.07f, 0.08f, 1};
    int m_depth = 0;
};

} // namespace engine
