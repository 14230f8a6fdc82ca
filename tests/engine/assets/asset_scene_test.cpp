/*
 * Checks loading, holding back, activating and unloading scenes through a package, and making
 * copies of object templates. The fixture writes scenes and a template as JSON, initialises the
 * package and adds a "Launch" scene, so that additive and single mode leave different scene lists.
 * Wake-ups are observed through the journal of the Probe behaviour, which the tests share and the
 * fixture clears. Scene operations need a frame to finish; the template calls work at once or
 * throw.
 */
#include <string>
#include <vector>

#include "engine/assets/asset_package.h"
#include "engine/assets/asset_package_system.h"
#include "engine/behaviour_types.h"
#include "engine/task.h"
#include "tests/engine/assets/temp_package.h"
#include "tests/support/runtime_fixture.h"

using engine::AssetPackage;
using engine::AssetPackageSystem;
using engine::OperationStatus;
using engine::SceneLoadMode;
using engine::SuspendLoad;
using testsupport::TempPackage;

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class AssetSceneTest : public testsupport::RuntimeTest {
protected:
    // Runs once before the first test of the suite. Game.json refers to the behaviour by this
    // name, so it has to be registered before that scene is built.
    static void SetUpTestSuite() { engine::BehaviourTypes::Register<testsupport::Probe>("Probe"); }

    AssetSceneTest() : system(runtime->GetService<AssetPackageSystem>()) {
        // The journal is reached through a static function and outlives a test, so entries from
        // the previous one have to go first.
        testsupport::Probe::Journal().clear();
        temp.Write("scenes/Game.json", R"({"objects": [{"name": "GameRoot", "behaviours": [{"type": "Probe"}]},
                                                      {"name": "Hidden", "active": false}]})");
        temp.Write("scenes/Battle.json", R"({"objects": [{"name": "BattleRoot"}]})");
        // "Nope" is never registered here, which makes this scene fail while it is being built,
        // after its file has been found and parsed.
        temp.Write("scenes/Broken.json", R"({"objects": [{"name": "X", "behaviours": [{"type": "Nope"}]}]})");
        temp.Write("ui/PageMain.json", R"({"name": "PageMain", "position": [5, -6], "scale": 0.5, "rotation": 90,
                                           "children": [{"name": "Tex_Title", "position": [1, 2]}]})");
        temp.Write("text.txt", "plain");
        temp.WriteManifest({TempPackage::Entry("Game", "scenes/Game.json", "scene"),
                            TempPackage::Entry("Battle", "scenes/Battle.json", "scene"),
                            TempPackage::Entry("Broken", "scenes/Broken.json", "scene"),
                            TempPackage::Entry("PageMain", "ui/PageMain.json", "template"),
                            TempPackage::Entry("text", "text.txt", "text")});
        system.SetPackageRoot(temp.folder);
        system.Initialize();
        package = &system.CreatePackage("TestPackage");
        engine::AsyncOperation init = package->InitializeAsync();
        RunFrames(1);
        EXPECT_EQ(init.Status(), OperationStatus::Succeeded) << init.Error();
        // Gives single mode something to replace and failed loads something to leave untouched.
        Scenes().CreateScene("Launch").CreateObject("LaunchRoot");
    }

    std::vector<std::string> SceneNames() {
        std::vector<std::string> names;
        for (engine::Scene* scene : Scenes().Scenes()) {
            names.push_back(scene->Name());
        }
        return names;
    }

    TempPackage temp;
    AssetPackageSystem& system;
    AssetPackage* package = nullptr;
};

TEST_F(AssetSceneTest, SceneLoadModes) {
    struct Case {
        SceneLoadMode mode;
        std::vector<std::string> after;
    };
    // Each mode gets its own runtime, so the scenes left by the additive case cannot show up in
    // the single one.
    for (const Case& c : {Case{SceneLoadMode::Additive, {"Launch", "Game"}}, Case{SceneLoadMode::Single, {"Game"}}}) {
        engine::Runtime local;
        auto& localSystem = local.GetService<AssetPackageSystem>();
        localSystem.SetPackageRoot(temp.folder);
        localSystem.Initialize();
        AssetPackage& localPackage = localSystem.CreatePackage("TestPackage");
        engine::AsyncOperation init = localPackage.InitializeAsync();
        local.RunFrame();
        local.GetScenes().CreateScene("Launch");

        engine::SceneHandle handle = localPackage.LoadSceneAsync("Game", c.mode, SuspendLoad::No, 100);
        EXPECT_FALSE(handle.IsDone());
        // The scene is not even listed until the update step, so nobody can find it half-built.
        EXPECT_EQ(local.GetScenes().FindScene("Game"), nullptr);
        local.RunFrame();
        ASSERT_EQ(handle.Status(), OperationStatus::Succeeded) << handle.Error();
        ASSERT_NE(handle.GetScene(), nullptr);
        EXPECT_EQ(handle.GetScene()->Name(), "Game");
        EXPECT_TRUE(handle.IsActivated());
        EXPECT_EQ(handle.Priority(), 100);
        std::vector<std::string> names;
        for (engine::Scene* scene : local.GetScenes().Scenes()) {
            names.push_back(scene->Name());
        }
        EXPECT_EQ(names, c.after);
    }
}

TEST_F(AssetSceneTest, ALoadedSceneWakesAndCanBeAwaited) {
    std::vector<std::string> trace;
    // As there are no captures, the coroutine depends only on its parameters; the package and the
    // trace behind the references outlive the task.
    engine::Task<void> task = [](AssetPackage& p, std::vector<std::string>& t) -> engine::Task<void> {
        co_await p.LoadSceneAsync("Game", SceneLoadMode::Additive);
        t.push_back("loaded");
    }(*package, trace);
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"loaded"}));
    // Only the first entry is checked, since the scene is live during the frame and the probe may
    // have written more after waking.
    EXPECT_EQ(testsupport::Probe::Journal().front(), "probe:wake");
}

TEST_F(AssetSceneTest, ASuspendedSceneIsBuiltButNotActivatedUntilTold) {
    // A suspended load counts as succeeded once the scene is built, so callers must look at
    // IsActivated to tell whether it is running.
    engine::SceneHandle handle = package->LoadSceneAsync("Game", SceneLoadMode::Single, SuspendLoad::Yes);
    RunFrames(2);
    ASSERT_EQ(handle.Status(), OperationStatus::Succeeded);
    ASSERT_NE(handle.GetScene(), nullptr);
    EXPECT_FALSE(handle.IsActivated());
    EXPECT_TRUE(testsupport::Probe::Journal().empty()) << "nothing of a held-back scene wakes";
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Launch", "Game"})) << "single mode waits for activation";

    EXPECT_TRUE(handle.ActivateScene());
    EXPECT_FALSE(handle.ActivateScene()) << "once";
    // No frame has run since the activation, so the objects were woken inside the ActivateScene
    // call itself.
    EXPECT_EQ(testsupport::Probe::Journal(), (std::vector<std::string>{"probe:wake"}));
    EXPECT_TRUE(handle.GetScene()->Find("GameRoot")->ActiveSelf());
    // Holding the scene back must not be confused with the objects' own flags: "Hidden" was
    // inactive in the file and stays so after activation.
    EXPECT_FALSE(handle.GetScene()->Find("Hidden")->ActiveSelf()) << "the roots keep their own flags";
    // Only now does single mode take effect: after one more frame "Launch" is gone.
    RunFrames(1);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Game"}));
}

TEST_F(AssetSceneTest, FailedSceneLoadsNameTheAddress) {
    struct Case {
        const char* address;
        const char* expected;
    };
    // "Broken" appears twice to check two parts of one message: the scene it names and the reason
    // it gives.
    const Case cases[] = {
        {"Dujie", "address 'Dujie': no asset has this address"},
        {"text", "address 'text': holds a 'text' asset, not a scene"},
        {"Broken", "address 'Broken': scene '"},
        {"Broken", "unknown behaviour type 'Nope'"},
    };
    for (const Case& c : cases) {
        engine::SceneHandle handle = package->LoadSceneAsync(c.address, SceneLoadMode::Additive);
        RunFrames(1);
        EXPECT_EQ(handle.Status(), OperationStatus::Failed);
        EXPECT_TRUE(Contains(handle.Error(), c.expected)) << handle.Error();
        // A failed load has no scene to activate, so the call answers false and does not throw.
        EXPECT_FALSE(handle.ActivateScene());
    }
    // A scene that failed while being built, such as "Broken", must leave nothing behind in the
    // list.
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Launch"}));
}

TEST_F(AssetSceneTest, UnloadingBySceneNameCompletesAtTheEndOfTheFrame) {
    engine::SceneHandle handle = package->LoadSceneAsync("Battle", SceneLoadMode::Additive);
    RunFrames(1);
    engine::AsyncOperation unload = system.UnloadSceneAsync("Battle");
    EXPECT_FALSE(unload.IsDone());
    RunFrames(1);
    EXPECT_EQ(unload.Status(), OperationStatus::Succeeded);
    EXPECT_EQ(Scenes().FindScene("Battle"), nullptr);
    // The handle outlives its scene and then gives null, so callers have to check GetScene again
    // after an unload.
    EXPECT_EQ(handle.GetScene(), nullptr);

    // Unloading a name that is no longer loaded does not throw; the operation fails on the next
    // frame.
    engine::AsyncOperation none = system.UnloadSceneAsync("Battle");
    RunFrames(1);
    EXPECT_EQ(none.Status(), OperationStatus::Failed);
    EXPECT_TRUE(Contains(none.Error(), "scene 'Battle'"));
}

TEST_F(AssetSceneTest, TemplateCopiesKeepTheirLocalPlacement) {
    engine::SceneObject* layer = Scenes().CreateObject("Middle");
    // The offset and the scale of 2 make local and world placement differ, so a copy placed in
    // world coordinates by mistake would be noticed.
    layer->SetLocalPosition({100, 200});
    layer->SetLocalScale(2);

    // This route needs no frame: the template is loaded and copied inside the call. The handle
    // route below has to wait for its load first.
    engine::SceneObject& page = package->InstantiateTemplate("PageMain", *layer);
    engine::AssetHandle handle = package->LoadAssetAsync("PageMain");
    RunFrames(1);
    engine::SceneObject& second = handle.InstantiateSync(*layer);

    for (engine::SceneObject* copy : {&page, &second}) {
        EXPECT_EQ(copy->Parent(), layer);
        EXPECT_EQ(copy->LocalPosition(), (engine::Vec2{5, -6}));
        EXPECT_FLOAT_EQ(copy->LocalScale(), 0.5f);
        EXPECT_FLOAT_EQ(copy->GetTransform().localRotation, 90);
        // World position is the layer's position plus its scale times the local one: 100 + 2 * 5 =
        // 110 and 200 + 2 * (-6) = 188.
        EXPECT_EQ(copy->WorldPosition(), (engine::Vec2{110, 188}));
        ASSERT_NE(copy->Find("Tex_Title"), nullptr);
        EXPECT_EQ(copy->Find("Tex_Title")->LocalPosition(), (engine::Vec2{1, 2}));
    }
    EXPECT_NE(&page, &second);
    EXPECT_EQ(layer->ChildCount(), 2u);

    EXPECT_THROW(package->InstantiateTemplate("text", *layer), engine::AssetError);
    EXPECT_THROW(package->InstantiateTemplate("nope", *layer), engine::AssetError);
    engine::AssetHandle text = package->LoadAssetAsync("text");
    // The handle is still pending, so this throws for any asset; after the frame the same call
    // throws because the asset is no template.
    EXPECT_THROW(text.InstantiateSync(*layer), engine::AssetError) << "not loaded yet";
    RunFrames(1);
    try {
        text.InstantiateSync(*layer);
        FAIL();
    } catch (const engine::AssetError& e) {
        EXPECT_TRUE(Contains(e.what(), "address 'text': it is not a template")) << e.what();
    }
    // The four failed attempts must not leave a stray child, so the count is still that of the two
    // good copies.
    EXPECT_EQ(layer->ChildCount(), 2u);
}

} // namespace
