/*
 * Animates a ring and a glow from one clock, m_elapsed, which is also the state: negative means
 * idle, zero or more means playing. Play sets it to 0, Update advances it by game time and divides
 * by m_duration, and Pose turns that fraction into scale, rotation and alpha. The last step poses
 * at 1, where both alphas reach 0, before the clock returns to -1.
 */
#include "game/screens/burst_effect.h"

#include <algorithm>
#include <vector>

#include "engine/field_reader.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "engine/tween/ease.h"

namespace {

void SetAlpha(engine::SpriteRenderer& renderer, float alpha) {
    engine::Color color = renderer.GetColor();
    color.a = alpha;
    renderer.SetColor(color);
}

} // namespace

void BurstEffect::ReadFields(engine::FieldReader& fields) {
    fields.Read("m_ring", m_ring);
    fields.Read("m_glow", m_glow);
    fields.Read("m_duration", m_duration);
    ReadRange(fields, "m_ringScale", m_ringScale);
    ReadRange(fields, "m_glowScale", m_glowScale);
    fields.Read("m_spin", m_spin);
    // Update divides by the duration, so zero cannot be accepted.
    if (m_duration <= 0) {
        fields.Fail("m_duration", "must be above 0");
    }
}

void BurstEffect::ReadRange(engine::FieldReader& fields, const char* name, Range& out) {
    std::vector<float> values;
    fields.Read(name, values);
    // An empty list keeps the default range; one value, or three, is reported as a failure.
    if (values.size() == 2) {
        out = {values[0], values[1]};
    } else if (!values.empty()) {
        fields.Fail(name, "must be [from, to]");
    }
}

void BurstEffect::Wake() {
    Pose(1);
}

void BurstEffect::Play() {
    m_elapsed = 0;
    Pose(0);
}

void BurstEffect::Update() {
    if (m_elapsed < 0) {
        return;
    }
    m_elapsed += GetRuntime().GetTime().DeltaTime();
    const float t = m_elapsed / m_duration;
    Pose(t);
    if (t >= 1) {
        m_elapsed = -1;
    }
}

void BurstEffect::Pose(float t) {
    // The last frame usually overshoots, for example to 1.02, and must still land on the end pose.
    t = std::clamp(t, 0.0f, 1.0f);
    if (engine::SpriteRenderer* ring = m_ring.Get()) {
        engine::SceneObject& object = ring->GetObject();
        object.SetLocalScale(
            engine::Lerp(m_ringScale.from, m_ringScale.to, engine::Evaluate(engine::Ease::OutCubic, t)));
        // The turn slows towards the end: with a spin of 90, half-way through the burst it is
        // already at -67.5.
        object.GetTransform().localRotation = -m_spin * engine::Evaluate(engine::Ease::OutQuad, t);
        // Holds its gold for the first third, then melts away.
        SetAlpha(*ring, 1 - engine::Evaluate(engine::Ease::InCubic, t));
    }
    if (engine::SpriteRenderer* glow = m_glow.Get()) {
        // The glow runs 1.6 times as fast and is done at t = 0.625, which is 0.875 s into a burst
        // of 1.4 s.
        const float g = std::min(1.0f, t * 1.6f);
        glow->GetObject().SetLocalScale(
            engine::Lerp(m_glowScale.from, m_glowScale.to, engine::Evaluate(engine::Ease::OutQuad, g)));
        // Soft enough not to wash out the figure it flashes over.
        SetAlpha(*glow, 0.6f * (1 - engine::Evaluate(engine::Ease::InQuad, g)));
    }
}
