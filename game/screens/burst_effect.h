#pragma once

#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_behaviour.h"

// The breakthrough flourish in the world: on Play a golden ring bursts
// outwards, turning as it grows and fading away, over a glow that swells
// and fades faster. Between plays both layers are invisible. A Play while
// one runs starts over.
//
// Fields: "m_ring", "m_glow": paths to objects with a SpriteRenderer (the
// glow may be left out); "m_duration" seconds of game time; "m_ringScale"
// and "m_glowScale": [from, to]; "m_spin": degrees turned over the burst.
class BurstEffect final : public engine::SceneBehaviour {
public:
    void Play();
    bool IsPlaying() const { return m_elapsed >= 0; }
    float Duration() const { return m_duration; }

    void ReadFields(engine::FieldReader& fields) override;

protected:
    void Wake() override;
    void Update() override;

private:
    struct Range {
        float from;
        float to;
    };
    // Poses both layers at the fraction `t` of the burst (1 and beyond: gone).
    void Pose(float t);
    static void ReadRange(engine::FieldReader& fields, const char* name, Range& out);

    engine::ObjectRef<engine::SpriteRenderer> m_ring;
    engine::ObjectRef<engine::SpriteRenderer> m_glow;
    float m_duration = 1.4f;
    Range m_ringScale{0.35f, 1.7f};
    Range m_glowScale{0.6f, 1.4f};
    float m_spin = 90;
    float m_elapsed = -1;
};
