/*
 * Builds small scenes from JSON text, plays the two effects in them on the fixture's frames and
 * checks the scale and alpha that result. The tests find their object by the fixed name "Effect",
 * so a scene handed to the loader helper must contain it. A further test feeds in wrong field
 * values and expects the load itself to fail.
 */
#include <string>

#include "engine/behaviour_types.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_loader.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_types.h"
#include "game/screens/burst_effect.h"
#include "game/screens/glow_pulse.h"
#include "game/screens/home_screen_types.h"
#include "tests/support/runtime_fixture.h"

namespace {

class HomeEffectsTest : public testsupport::RuntimeTest {
protected:
    HomeEffectsTest() {
        engine::RegisterUiTypes();
        RegisterHomeScreen();
    }
    engine::SceneObject& Load(const std::string& objects) {
        engine::SceneLoader::LoadText(Scenes(), R"({"objects": [)" + objects + "]}", "Effects", "effects.json",
                                      engine::SceneLoadMode::Single);
        return *Scenes().FindObject("Effect");
    }
    // The two fields hold paths from the scene root ("Effect/Ring"), while the tests look the
    // children up relative to the effect ("Ring").
    engine::SceneObject& LoadBurst() {
        return Load(R"({"name": "Effect", "behaviours": [{"type": "BurstEffect", "fields": {
                          "m_ring": "Effect/Ring", "m_glow": "Effect/Glow", "m_duration": 1,
                          "m_ringScale": [0.5, 1.5], "m_glowScale": [1, 2]}}],
                        "children": [{"name": "Ring", "behaviours": [{"type": "SpriteRenderer"}]},
                                     {"name": "Glow", "behaviours": [{"type": "SpriteRenderer"}]}]})");
    }
    static float Alpha(engine::SceneObject& object) {
        return object.GetBehaviour<engine::SpriteRenderer>()->GetColor().a;
    }
};

TEST_F(HomeEffectsTest, ABurstGrowsFadesAndStartsOverWhenPlayedAgain) {
    engine::SceneObject& effect = LoadBurst();
    BurstEffect& burst = *effect.GetBehaviour<BurstEffect>();
    engine::SceneObject& ring = *effect.Find("Ring");
    engine::SceneObject& glow = *effect.Find("Glow");
    EXPECT_EQ(Alpha(ring), 0) << "invisible between plays";
    EXPECT_EQ(Alpha(glow), 0);

    burst.Play();
    EXPECT_TRUE(burst.IsPlaying());
    EXPECT_EQ(Alpha(ring), 1);
    EXPECT_EQ(ring.LocalScale(), 0.5f);
    // Half of the 1 s duration. Even growth from 0.5 to 1.5 would stand at exactly 1.0 here, so
    // the check above 1.0 asks for a fast start.
    RunSeconds(0.5);
    EXPECT_GT(ring.LocalScale(), 1.0f);
    EXPECT_GT(Alpha(ring), 0.5f) << "holds its colour for a while";
    EXPECT_LT(ring.GetTransform().localRotation, 0) << "turns as it grows";

    // Played again with half a second still to run, so this covers a restart and not a play after
    // the end.
    burst.Play();
    EXPECT_EQ(ring.LocalScale(), 0.5f) << "a new play starts over";
    // Just past the 1 s duration. The scale stays at its end value and only the alpha returns to
    // 0.
    RunSeconds(1.1);
    EXPECT_FALSE(burst.IsPlaying());
    EXPECT_EQ(Alpha(ring), 0);
    EXPECT_EQ(Alpha(glow), 0);
    EXPECT_EQ(ring.LocalScale(), 1.5f);
}

TEST_F(HomeEffectsTest, BadFieldsNameTheirField) {
    struct Case {
        const char* fields;
        const char* field;
    };
    for (Case c : {Case{R"({"type": "BurstEffect", "fields": {"m_duration": 0}})", "m_duration"},
                   Case{R"({"type": "BurstEffect", "fields": {"m_ringScale": [1]}})", "m_ringScale"},
                   Case{R"({"type": "GlowPulse", "fields": {"m_period": -1}})", "m_period"}}) {
        try {
            Load(std::string(R"({"name": "Effect", "behaviours": [)") + c.fields + "]}");
            // Reached only when the bad value was accepted. The failure is not fatal, so the
            // remaining rows still run.
            ADD_FAILURE() << c.fields;
        } catch (const engine::SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

TEST_F(HomeEffectsTest, AGlowBreathesBetweenItsAlphas) {
    engine::SceneObject& glow = Load(R"({"name": "Effect", "behaviours": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "GlowPulse", "fields": {"m_period": 1, "m_minAlpha": 0.2, "m_maxAlpha": 1, "m_scaleSwing": 0.1}}]})");
    engine::Image& image = *glow.GetBehaviour<engine::Image>();
    RunFrames(1);
    // Both start at the far end. An alpha stuck at 0.6 would leave low and high at 0.6 and fail
    // both checks.
    float low = 1;
    float high = 0;
    for (int i = 0; i < 40; ++i) {
        RunFrames(1);
        low = std::min(low, image.Alpha());
        high = std::max(high, image.Alpha());
        // A swing of 0.1 around 1 gives 0.9 to 1.1; the 1e-4 allows for float rounding.
        EXPECT_GE(glow.LocalScale(), 0.9f - 1e-4f);
        EXPECT_LE(glow.LocalScale(), 1.1f + 1e-4f);
    }
    EXPECT_NEAR(low, 0.2f, 0.05f);
    EXPECT_NEAR(high, 1.0f, 0.05f);
}

} // namespace
