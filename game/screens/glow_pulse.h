#pragma once

#include "engine/scene_behaviour.h"

// A soft breathing of the graphic on its object (alpha and scale swing
// together), for marks that say "ready" without words. It breathes while
// its object is active and holds still while it is hidden.
//
// Fields: "m_period" seconds per breath; "m_minAlpha", "m_maxAlpha";
// "m_scaleSwing": the scale's swing around 1.
class GlowPulse final : public engine::SceneBehaviour {
public:
    void ReadFields(engine::FieldReader& fields) override;

protected:
    void Start() override;
    void Update() override;

private:
    void Pose();

    float m_period = 1.6f;
    float m_minAlpha = 0.45f;
    float m_maxAlpha = 1;
    float m_scaleSwing = 0.05f;
    double m_phase = 0;
};
