/*
 * Drives alpha and scale from one cosine over m_phase, the fraction of the current breath, which
 * wraps at 1. Update advances it by unscaled time, so the pulse keeps its pace while game time is
 * slowed or paused.
 */
#include "game/screens/glow_pulse.h"

#include <cmath>
#include <numbers>

#include "engine/field_reader.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "engine/ui/graphic.h"

void GlowPulse::ReadFields(engine::FieldReader& fields) {
    fields.Read("m_period", m_period);
    fields.Read("m_minAlpha", m_minAlpha);
    fields.Read("m_maxAlpha", m_maxAlpha);
    fields.Read("m_scaleSwing", m_scaleSwing);
    if (m_period <= 0) {
        fields.Fail("m_period", "must be above 0");
    }
}

void GlowPulse::Start() {
    m_phase = 0;
    Pose();
}

void GlowPulse::Update() {
    m_phase = std::fmod(m_phase + GetRuntime().GetTime().UnscaledDeltaTime() / m_period, 1.0);
    Pose();
}

void GlowPulse::Pose() {
    // 1 at the start of a breath, 0 half-way.
    const auto wave = static_cast<float>(0.5 + 0.5 * std::cos(2 * std::numbers::pi * m_phase));
    if (auto* graphic = GetObject().GetBehaviour<engine::Graphic>()) {
        graphic->SetAlpha(m_minAlpha + (m_maxAlpha - m_minAlpha) * wave);
    }
    // With a swing of 0.05 the scale runs from 0.95 at wave 0 to 1.05 at wave 1.
    GetObject().SetLocalScale(1 - m_scaleSwing + 2 * m_scaleSwing * wave);
}
