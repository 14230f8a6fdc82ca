/*
 * Chooses the camera that draws and converts points between world and screen by way of the
 * viewport's reference units. The two conversions apply the same centre and zoom in opposite
 * order, so they must change together.
 */
#include "engine/render/camera.h"

#include "engine/field_reader.h"
#include "engine/scene_object.h"
#include "engine/render/field_values.h"

namespace engine {

Camera* Camera::Main(const SceneManager& scenes) {
    Camera* main = nullptr;
    scenes.ForEach<Camera>(Inactive::Exclude, [&main](Camera* camera) {
        // The strict comparison keeps the first camera visited when depths tie.
        if (main == nullptr || camera->Depth() < main->Depth()) {
            main = camera;
        }
    });
    return main;
}

void Camera::ReadFields(FieldReader& fields) {
    fields.Read("orthographicSize", m_orthographicSize);
    ReadColor(fields, "background", m_background);
    fields.Read("depth", m_depth);
}

Vec2 Camera::ViewCentre() const {
    return GetObject().WorldPosition() + m_shake;
}

float Camera::Zoom() const {
    // A size of 480 gives 960 / 480 = 2, so sprites appear twice as large; zero or less falls back
    // to 1.
    return m_orthographicSize > 0 ? DefaultOrthographicSize / m_orthographicSize : 1.0f;
}

Vec2 Camera::WorldToScreen(Vec2 world, const Viewport& viewport) const {
    return viewport.ToScreen((world - ViewCentre()) * Zoom());
}

Vec2 Camera::ScreenToWorld(Vec2 screen, const Viewport& viewport) const {
    return viewport.ToReference(screen) * (1 / Zoom()) + ViewCentre();
}

} // namespace engine
