#pragma once

#include "engine/object.h"
#include "engine/scene_behaviour.h"
#include "engine/ui/text.h"

namespace TamsuFramework::Util {

// A frame-rate readout: one reading of the smoothed frame time about every
// UpdateInterval seconds, shown as "FPS:{0}" in font size 27 in the screen
// rectangle x 800, y 0, 200 × 200 pixels (top-left origin). The engine has
// no immediate-mode label, so the readout is a text widget on an overlay
// canvas of its own, placed on that rectangle every frame.
class FPSHelper final : public engine::SceneBehaviour {
public:
    float UpdateInterval = 1.0f;

    float AverageFramerate() const { return _averageFramerate; }

    void ReadFields(engine::FieldReader& fields) override;

protected:
    void Start() override;
    void Update() override;

private:
    void PlaceLabel();

    float _timer = 0;
    float _averageFramerate = 0;
    engine::ObjectRef<engine::Text> m_label;
};

} // namespace TamsuFramework::Util
