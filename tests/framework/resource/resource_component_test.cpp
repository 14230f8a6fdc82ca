/*
 * Drives the resource component through package initialisation, single, tagged and scene loads,
 * and template copies, against a small package written to a temporary folder. The fixture writes
 * the files and the manifest and points the package system at that folder; a test then builds the
 * component, mostly from scene text, and advances the runtime frame by frame. Asynchronous calls
 * hand back a task, RunFrames moves it on, and ErrorOf turns its outcome into text that can be
 * compared. A task has to be finished before its outcome is read, so the frame counts are part of
 * what is tested.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_package_system.h"
#include "engine/assets/text_asset.h"
#include "engine/scene_loader.h"
#include "framework/game_entry.h"
#include "framework/resource/resource_component.h"
#include "framework/resource/resource_types.h"
#include "tests/engine/assets/temp_package.h"
#include "tests/support/framework_fixture.h"

using engine::AssetError;
using engine::Task;
using engine::TextAsset;
using TamsuFramework::Runtime::GameEntry;
using TamsuFramework::Runtime::Component::ResourceComponent;
using testsupport::TempPackage;

namespace {

using TextMap = std::map<std::string, std::shared_ptr<TextAsset>>;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The error a finished task raised, or "" when it succeeded.
template <class T> std::string ErrorOf(Task<T>& task) {
    // This expectation does not stop the helper: for an unfinished task it records a failure and
    // Result is still called.
    EXPECT_TRUE(task.IsDone());
    try {
        (void)task.Result();
    } catch (const AssetError& e) {
        // Only AssetError becomes text. An exception of another type leaves the helper and fails
        // the test that called it.
        return e.what();
    }
    return "";
}

// The info lines of the log, in order.
std::vector<std::string> InfoLines(const engine::LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& entry : log.Entries()) {
        if (entry.level == engine::LogLevel::Info) {
            lines.push_back(entry.text);
        }
    }
    return lines;
}

// Gives each test its own package folder and manifest but does not initialise anything, so a test
// can still change a file or load too early on purpose. FromScene stops before initialisation,
// Initialized goes through it.
class ResourceComponentTest : public testsupport::FrameworkTest {
protected:
    ResourceComponentTest() {
        // Comes before the tests load scene text, since that text names the component only by the
        // string "ResourceComponent".
        RegisterResourceTypes();
        temp.Write("data/level.json", "[1]");
        temp.Write("data/build.json", "[2]");
        temp.Write("data/other.json", "[3]");
        temp.Write("logo.svg", "<svg/>");
        temp.Write("scenes/Game.json", R"({"objects": [{"name": "GameRoot"}]})");
        temp.Write("ui/PageMain.json", R"({"name": "PageMain", "position": [3, 4]})");
        // Order counts here. The "broken" test expects tbbroken to be tried before tbafter,
        // although it sorts after it by name. No data/none.json is written, so tbbroken fails,
        // while tbafter points at a file that exists and would load if its turn came.
        temp.WriteManifest({TempPackage::Entry("tbbuild", "data/build.json", "text", {"data"}),
                            TempPackage::Entry("logo", "logo.svg", "sprite", {"logo"}),
                            TempPackage::Entry("tblevel", "data/level.json", "text", {"data"}),
                            TempPackage::Entry("tbother", "data/other.json", "text", {"data"}),
                            TempPackage::Entry("tbbroken", "data/none.json", "text", {"broken"}),
                            TempPackage::Entry("tbafter", "data/other.json", "text", {"broken"}),
                            TempPackage::Entry("Game", "scenes/Game.json", "scene"),
                            TempPackage::Entry("PageMain", "ui/PageMain.json", "template")},
                           "TestPackage");
        runtime->GetService<engine::AssetPackageSystem>().SetPackageRoot(temp.folder);
    }

    // The component as the framework scene sets it up.
    ResourceComponent& FromScene(int mode, const std::string& packageName = "TestPackage") {
        // The mode goes in as a bare number and the package name between quotes without escaping,
        // so a name holding a quote or a backslash would break the JSON.
        const std::string text = R"({"objects": [{"name": "Resource", "behaviours": [{"type": "ResourceComponent",
            "fields": {"m_ResourceMode": )" +
                                 std::to_string(mode) + R"(, "m_defaltPackageName": ")" + packageName + R"("}}]}]})";
        // Additive keeps whatever scenes are loaded already. The scene name "Framework" is looked
        // up again by the additive scene test.
        engine::SceneLoader::LoadText(Scenes(), text, "Framework", "framework.json", engine::SceneLoadMode::Additive);
        return *GameEntry::GetComponent<ResourceComponent>();
    }

    // Offline initialisation needs one frame with this package. ErrorOf checks both that the task
    // finished and that it raised nothing, so a test that starts here may load at once.
    ResourceComponent& Initialized() {
        ResourceComponent& resource = FromScene(Offline);
        Task<void> init = resource.InitializeAssetSystem();
        RunFrames(1);
        EXPECT_EQ(ErrorOf(init), "");
        return resource;
    }

    TempPackage temp;
};

// The package exists and is the default as soon as the call returns, but it is ready only a frame
// later. Callers must therefore wait for the task; a non-null DefaltPackage does not mean that
// loads will work.
TEST_F(ResourceComponentTest, OfflineInitialisationCompletesOnlyOnceThePackageHasInitialised) {
    ResourceComponent& resource = FromScene(Offline);
    EXPECT_EQ(resource.ResourceMode(), Offline);
    EXPECT_EQ(resource.DefaltPackage(), nullptr);
    Task<void> init = resource.InitializeAssetSystem();
    ASSERT_NE(resource.DefaltPackage(), nullptr);
    EXPECT_EQ(runtime->GetService<engine::AssetPackageSystem>().DefaultPackage(), resource.DefaltPackage());
    EXPECT_EQ(resource.DefaltPackage()->Name(), "TestPackage");
    EXPECT_FALSE(init.IsDone());
    RunFrames(1);
    EXPECT_EQ(ErrorOf(init), "");
    EXPECT_EQ(resource.DefaltPackage()->Status(), engine::PackageStatus::Initialized);
}

TEST_F(ResourceComponentTest, OtherModesCreateThePackageButNeverInitialiseIt) {
    for (::ResourceMode mode : {EditorSimulate, HostPlay, WebPlay}) {
        // Each mode gets an emptied GameEntry and a runtime of its own, so neither the component
        // nor the "TestPackage" of the previous pass can be picked up.
        GameEntry::ResetForTests();
        engine::Runtime local;
        local.GetService<engine::AssetPackageSystem>().SetPackageRoot(temp.folder);
        // Added by hand and not from scene text, so the mode and the package name have to be set
        // before InitializeAssetSystem reads them.
        auto* resource = local.GetScenes().CreateObject("Resource")->AddBehaviour<ResourceComponent>();
        resource->SetResourceMode(mode);
        resource->SetDefaltPackageName("TestPackage");
        // Drops what earlier passes logged, so the error found below comes from this pass.
        log.Clear();
        Task<void> init = resource->InitializeAssetSystem();
        // No frame has run yet, unlike in Offline mode: the task must be finished when the call
        // returns, and without an error, although the mode is reported in the log.
        EXPECT_EQ(ErrorOf(init), "") << "completes right after the package is made the default";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "resource mode '" + ResourceModeName(mode) + "'"));
        ASSERT_NE(resource->DefaltPackage(), nullptr);
        EXPECT_EQ(resource->DefaltPackage()->Status(), engine::PackageStatus::Created);
        try {
            (void)resource->LoadAsset<TextAsset>("tblevel");
            // Records the failure without throwing, so the loop still goes on to the next mode.
            ADD_FAILURE() << "loads from an uninitialised package raise";
        } catch (const AssetError& e) {
            EXPECT_TRUE(Contains(e.what(), "asset package is not initialised")) << e.what();
        }
    }
}

TEST_F(ResourceComponentTest, AFailedInitialisationIsLoggedAndFailsTheTask) {
    // Replaces the fixture's manifest with malformed JSON, a closing brace where the address value
    // belongs. It has to happen before initialisation, which reads the file.
    temp.Write("manifest.json", "{\"assets\": [\n  {\"address\": }]}");
    ResourceComponent& resource = FromScene(Offline);
    Task<void> init = resource.InitializeAssetSystem();
    RunFrames(1);
    const std::string error = ErrorOf(init);
    EXPECT_TRUE(Contains(error, "asset package 'TestPackage' cannot be initialised")) << error;
    EXPECT_TRUE(Contains(error, "manifest.json")) << error;
    // The log must carry the very text the task raised, so a caller that drops the task still
    // leaves a trace of the cause.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, error));
}

// The synchronous load throws at the call itself. The asynchronous ones return normally, and their
// tasks hold the error.
TEST_F(ResourceComponentTest, LoadsBeforeInitialisationRaise) {
    ResourceComponent& resource = FromScene(Offline);
    EXPECT_THROW((void)resource.LoadAsset<TextAsset>("tblevel"), AssetError);
    Task<std::shared_ptr<TextAsset>> single = resource.LoadAssetAsync<TextAsset>("tblevel");
    Task<TextMap> tagged = resource.LoadAssetWithAsyncTag<TextAsset>("data");
    Task<void> scene = resource.LoadSceneAsync("Game", engine::SceneLoadMode::Additive);
    // No frame has run since the three calls, so this also checks that the tasks were finished on
    // return.
    for (const std::string& error : {ErrorOf(single), ErrorOf(tagged), ErrorOf(scene)}) {
        EXPECT_TRUE(Contains(error, "asset package is not initialised")) << error;
    }

    Task<void> init = resource.InitializeAssetSystem();
    // The package has been created by now but is not initialised. A load in this gap fails at
    // once; it is not queued until the package is ready.
    Task<std::shared_ptr<TextAsset>> early = resource.LoadAssetAsync<TextAsset>("tblevel");
    EXPECT_TRUE(Contains(ErrorOf(early), "asset package is not initialised")) << "still initialising";
    RunFrames(1);
}

// An asset of the wrong type gives null from both kinds of load. An unknown address differs: the
// synchronous load gives null, the asynchronous task raises.
TEST_F(ResourceComponentTest, SyncAndAsyncLoadsGiveTheAssetOrNothing) {
    ResourceComponent& resource = Initialized();
    std::shared_ptr<TextAsset> level = resource.LoadAsset<TextAsset>("tblevel");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Text(), "[1]");
    EXPECT_EQ(resource.LoadAsset<TextAsset>("logo"), nullptr) << "a sprite is no text asset";
    EXPECT_EQ(resource.LoadAsset<TextAsset>("nothing"), nullptr);

    Task<std::shared_ptr<TextAsset>> plain = resource.LoadAssetAsync<TextAsset>("tblevel");
    Task<std::shared_ptr<TextAsset>> per = resource.LoadAssetAsync<TextAsset>("tblevel", true);
    Task<std::shared_ptr<TextAsset>> sprite = resource.LoadAssetAsync<TextAsset>("logo");
    Task<std::shared_ptr<TextAsset>> missing = resource.LoadAssetAsync<TextAsset>("xyz");
    // The asset is in memory already, yet an asynchronous load still takes a frame, so callers see
    // the same timing on a first and a repeated load.
    EXPECT_FALSE(plain.IsDone());
    RunFrames(1);
    // Compares pointers, not text: both tasks must return the object that the synchronous load
    // returned.
    EXPECT_EQ(plain.Result(), level) << "the package keeps the first load";
    EXPECT_EQ(per.Result(), level) << "isPer changes nothing";
    EXPECT_EQ(sprite.Result(), nullptr);
    EXPECT_TRUE(Contains(ErrorOf(missing), "asset package 'TestPackage': address 'xyz'"));
}

// Three assets carry the tag and each takes a frame: one line after the first frame, three after
// two more. Started together, they would all have finished in the first.
TEST_F(ResourceComponentTest, TagLoadsRunOneAfterAnotherAndLogEachLoad) {
    ResourceComponent& resource = Initialized();
    // Removes the lines written during initialisation, because the whole list of info lines is
    // compared below.
    log.Clear();
    Task<TextMap> task = resource.LoadAssetWithAsyncTag<TextAsset>("data");
    EXPECT_TRUE(InfoLines(log).empty());
    RunFrames(1);
    EXPECT_EQ(InfoLines(log), (std::vector<std::string>{"加载tbbuild完成"})) << "the next load starts only now";
    RunFrames(2);
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(InfoLines(log), (std::vector<std::string>{"加载tbbuild完成", "加载tblevel完成", "加载tbother完成"}));
    TextMap assets = task.Result();
    ASSERT_EQ(assets.size(), 3u);
    EXPECT_EQ(assets.at("tblevel")->Text(), "[1]");
    EXPECT_EQ(assets.at("tbbuild")->Text(), "[2]");

    // A tag that matches no asset has nothing to wait for, so the task is finished without a frame
    // and holds an empty map.
    Task<TextMap> none = resource.LoadAssetWithAsyncTag<TextAsset>("nothing");
    ASSERT_TRUE(none.IsDone());
    EXPECT_TRUE(none.Result().empty());
}

TEST_F(ResourceComponentTest, OneFailedTagLoadFailsTheWholeOperation) {
    ResourceComponent& resource = Initialized();
    log.Clear();
    Task<TextMap> task = resource.LoadAssetWithAsyncTag<TextAsset>("broken");
    // Enough frames for both assets of the tag at one frame each, so tbafter had time to load if
    // the failure had not ended the operation.
    RunFrames(3);
    EXPECT_TRUE(Contains(ErrorOf(task), "address 'tbbroken'"));
    EXPECT_TRUE(InfoLines(log).empty()) << "no line for the failed load, and the later one never starts";
}

TEST_F(ResourceComponentTest, AdditiveSceneLoadsLeaveTheLoadedScenes) {
    ResourceComponent& resource = Initialized();
    Task<void> task = resource.LoadSceneAsync("Game", engine::SceneLoadMode::Additive);
    EXPECT_FALSE(task.IsDone());
    RunFrames(1);
    EXPECT_EQ(ErrorOf(task), "");
    ASSERT_NE(Scenes().FindScene("Game"), nullptr);
    EXPECT_NE(Scenes().FindScene("Framework"), nullptr);
    // A further frame would expose an unload of the old scene that was merely put off.
    RunFrames(1);
    EXPECT_NE(Scenes().FindScene("Framework"), nullptr);
}

TEST_F(ResourceComponentTest, InstantiateSyncCopiesTheTemplateUnderTheParent) {
    ResourceComponent& resource = Initialized();
    engine::SceneObject* parent = Scenes().CreateObject("UIRoot");
    // The copy arrives through a task after a frame, whatever the method's name suggests.
    Task<engine::SceneObject*> task = resource.InstantiateSync("PageMain", *parent);
    RunFrames(1);
    engine::SceneObject* page = task.Result();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Parent(), parent);
    // The template's position is kept as the local position under the new parent.
    EXPECT_EQ(page->LocalPosition(), (engine::Vec2{3, 4}));

    // Freed at the end of the first frame, before the load completes.
    runtime->GetService<engine::AssetPackageSystem>().SetLoadLatency(2);
    // With a latency of two frames the parent is gone when the template arrives in the second. The
    // task must then raise, not attach the copy to a destroyed object.
    engine::SceneObject* doomed = Scenes().CreateObject("Doomed");
    Task<engine::SceneObject*> orphan = resource.InstantiateSync("PageMain", *doomed);
    doomed->Destroy();
    RunFrames(2);
    EXPECT_TRUE(Contains(ErrorOf(orphan), "its parent was destroyed"));
}

} // namespace
