/*
 * Loads the shipped "Game" scene through the fixture and checks the objects that other tests and
 * the home screen look up by name: camera, figure, background, sounds and effect. Pointers that
 * are used afterwards are asserted first, so a missing part ends the test instead of being
 * dereferenced.
 */
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/screens/burst_effect.h"
#include "tests/game/screens/home_fixture.h"

namespace {

using hometest::HomeScreenTest;

// What the home screen and the figure's taps rely on in the "Game" scene.
TEST_F(HomeScreenTest, TheGameSceneHoldsTheFigureTheMusicAndTheEffect) {
    engine::Camera* camera = engine::Camera::Main(Scenes());
    ASSERT_NE(camera, nullptr);
    // The fixture passes the figure's world position on as a canvas point. That works only with
    // this default size and a view centred on 0, 0.
    EXPECT_EQ(camera->OrthographicSize(), engine::Camera::DefaultOrthographicSize) << "world units are reference units";
    EXPECT_EQ(camera->ViewCentre(), (engine::Vec2{0, 0}));

    engine::SceneObject& figure = SceneObject("Cultivator");
    EXPECT_EQ(Player::Instance(), figure.GetBehaviour<Player>());
    EXPECT_NE(figure.GetBehaviour<PointerClick>(), nullptr);
    ASSERT_NE(figure.GetBehaviour<engine::Collider2D>(), nullptr);
    // The figure's own position must lie inside its collider, as that is the point the tests tap.
    EXPECT_TRUE(figure.GetBehaviour<engine::Collider2D>()->Contains(FigurePoint()));
    ASSERT_NE(figure.GetBehaviour<engine::SpriteRenderer>(), nullptr);
    EXPECT_NE(figure.GetBehaviour<engine::SpriteRenderer>()->GetSprite(), nullptr);
    EXPECT_NE(SceneObject("Background").GetBehaviour<engine::SpriteRenderer>()->GetSprite(), nullptr);

    struct Sound {
        const char* object;
        const char* clip;
        bool loops;
        const char* group;
        bool playing;
    };
    // The music must already be playing although nothing here started it; the tap sound must be
    // silent until used.
    for (Sound s : {Sound{"Square", "bgm", true, "BGM", true}, Sound{"Cultivator", "tap", false, "EFFECT", false}}) {
        SCOPED_TRACE(s.object);
        engine::AudioSource* source = SceneObject(s.object).GetBehaviour<engine::AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->Clip(), GameEntry::Res().LoadAsset<engine::AudioClip>(s.clip));
        EXPECT_EQ(source->Loop(), s.loops);
        ASSERT_NE(source->OutputAudioMixerGroup(), nullptr);
        EXPECT_EQ(source->OutputAudioMixerGroup()->Name(), s.group);
        EXPECT_EQ(source->IsPlaying(), s.playing);
    }

    engine::SceneObject& effect = SceneObject("MagicCircleSimpleYellow");
    ASSERT_NE(effect.GetBehaviour<BurstEffect>(), nullptr);
    // The text may sit on an inactive child, so inactive ones are searched too.
    EXPECT_NE(effect.GetBehaviourInChildren<engine::Text>(engine::Inactive::Include), nullptr);
    // Counts from the end of the fixture's set-up, where the log is cleared.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

} // namespace
