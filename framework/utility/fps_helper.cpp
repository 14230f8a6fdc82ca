/*
 * Shows a frame rate on a text label that Start builds on its own canvas below this object. Update
 * counts a timer down by the smoothed frame time, takes a reading when it runs out, and calls
 * PlaceLabel every frame to rewrite the text and refit the rectangle to the current viewport.
 */
#include "framework/utility/fps_helper.h"

#include "engine/field_reader.h"
#include "engine/render/screen.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/utility/float_extension.h"

namespace TamsuFramework::Util {

void FPSHelper::ReadFields(engine::FieldReader& fields) {
    fields.Read("UpdateInterval", UpdateInterval);
}

void FPSHelper::Start() {
    engine::SceneObject* overlay = GetObject().CreateChild("FPSOverlay");
    overlay->AddBehaviour<engine::Canvas>()->SetSortingOrder(30000);
    engine::SceneObject* labelObject = overlay->CreateChild("FPSLabel");
    labelObject->AddBehaviour<engine::RectTransform>();
    engine::Text* label = labelObject->AddBehaviour<engine::Text>();
    label->SetAlign(engine::TextAlign::Left);
    label->SetVerticalAlign(engine::TextVerticalAlign::Top);
    // Keeps the label from catching clicks meant for widgets beneath it.
    label->SetRaycastTarget(false);
    m_label.Reset(label);
    PlaceLabel();
}

void FPSHelper::Update() {
    const float dt = GetRuntime().GetTime().SmoothDeltaTime();
    // The frame that runs the timer out takes the reading and the next one only refills it. With
    // an interval of 1 and frames of 0.25, frame 1 fills, frame 5 reads 4 and frame 6 refills. An
    // interval of zero or less gives a reading on every frame with a positive time.
    if (_timer > 0) {
        _timer -= dt;
    } else {
        _timer = UpdateInterval;
    }
    // A zero or negative frame time has no rate; keep the last reading.
    if (_timer <= 0 && dt > 0) {
        _averageFramerate = 1.0f / dt;
    }
    PlaceLabel();
}

void FPSHelper::PlaceLabel() {
    engine::Text* label = m_label.Get();
    if (label == nullptr) {
        return;
    }
    label->SetText("FPS:" + FloatExtension::FormatGeneral7(_averageFramerate));
    // The rectangle is in screen pixels; the canvas works in reference units
    // from its centre, so convert its corners through the viewport.
    const engine::Viewport viewport = GetRuntime().GetService<engine::Screen>().GetViewport();
    const engine::Vec2 topLeft = viewport.ToReference({800, 0});
    const engine::Vec2 bottomRight = viewport.ToReference({1000, 200});
    // Dividing by the scale keeps the text 27 pixels high: at scale 2 the size is 13.5 units.
    label->SetFontSize(27 / viewport.Scale());
    engine::SceneObject& object = label->GetObject();
    object.SetLocalPosition((topLeft + bottomRight) * 0.5f);
    // Reference y grows upwards while pixel y grows downwards, so the height is top minus bottom.
    object.GetBehaviour<engine::RectTransform>()->SetSize({bottomRight.x - topLeft.x, topLeft.y - bottomRight.y});
}

} // namespace TamsuFramework::Util
