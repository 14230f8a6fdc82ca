/*
 * Drives an asset package from creation through initialisation to synchronous, asynchronous and
 * awaited loads, against a small package written to a temporary folder. Asynchronous work makes
 * progress only when a frame runs, so the tests start an operation, check that it is still
 * pending, run an exact number of frames and then read the result. Failures travel by different
 * routes: synchronous loads log and give null, asynchronous ones put the text on the handle,
 * awaited ones throw inside the coroutine, and use before initialisation throws at the call.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_package.h"
#include "engine/assets/asset_package_system.h"
#include "engine/assets/text_asset.h"
#include "engine/task.h"
#include "tests/engine/assets/temp_package.h"
#include "tests/support/runtime_fixture.h"

using engine::AssetError;
using engine::AssetPackage;
using engine::AssetPackageSystem;
using engine::OperationStatus;
using engine::Task;
using engine::TextAsset;
using testsupport::TempPackage;

namespace {

// An image importer that cannot read anything, as an undecodable file.
struct BrokenImage {
    // This matches the kind of the "logo" entry, so a load gets past the kind check and reaches
    // Import, which fails.
    static constexpr std::string_view Kind = "sprite";
    static std::shared_ptr<BrokenImage> Import(const std::filesystem::path& file) {
        throw AssetError("image '" + file.string() + "' cannot be decoded");
    }
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class AssetPackageTest : public testsupport::RuntimeTest {
protected:
    // The base class has already made the runtime when this initialiser runs, so the service can
    // be bound as a reference here.
    AssetPackageTest() : system(runtime->GetService<AssetPackageSystem>()) {
        temp.Write("data/a.txt", "alpha");
        temp.Write("data/b.txt", "beta");
        temp.Write("data/c.txt", "gamma");
        temp.Write("logo.svg", "<svg/>");
        // The order tb_b, tb_a, tb_c differs from the alphabetical one, so that the tag test can
        // tell manifest order from sorted order. The last three entries are there to fail:
        // "missing" has no file on disk, "outside" steps out of the folder, and "sound" names a
        // readable file whose kind has no importer.
        temp.WriteManifest({TempPackage::Entry("tb_b", "data/b.txt", "text", {"data"}),
                            TempPackage::Entry("logo", "logo.svg", "sprite", {"logo"}),
                            TempPackage::Entry("tb_a", "data/a.txt", "text", {"data", "first"}),
                            TempPackage::Entry("tb_c", "data/c.txt", "text", {"data"}),
                            TempPackage::Entry("missing", "data/none.txt", "text"),
                            TempPackage::Entry("outside", "../secret.txt", "text"),
                            TempPackage::Entry("sound", "data/a.txt", "audio")});
        system.SetPackageRoot(temp.folder);
        system.Initialize();
    }

    // Gives a package that is ready for loads. A single frame is enough because the manifest is
    // read on the next update step; tests that need the states before that create the package
    // themselves.
    AssetPackage& Initialized() {
        AssetPackage& package = system.CreatePackage("TestPackage");
        system.SetDefaultPackage(package);
        engine::AsyncOperation init = package.InitializeAsync();
        RunFrames(1);
        EXPECT_EQ(init.Status(), OperationStatus::Succeeded) << init.Error();
        return package;
    }

    TempPackage temp;
    AssetPackageSystem& system;
};

TEST_F(AssetPackageTest, InitialisationReadsTheManifestOnTheUpdateStep) {
    AssetPackage& package = system.CreatePackage("TestPackage");
    system.SetDefaultPackage(package);
    EXPECT_EQ(system.DefaultPackage(), &package);
    engine::AsyncOperation init = package.InitializeAsync();
    EXPECT_FALSE(init.IsDone()) << "never completes inside the call";
    EXPECT_EQ(package.Status(), engine::PackageStatus::Initializing);
    RunFrames(1);
    EXPECT_EQ(init.Status(), OperationStatus::Succeeded);
    EXPECT_EQ(package.Status(), engine::PackageStatus::Initialized);
    EXPECT_EQ(package.Root(), std::filesystem::canonical(temp.folder));

    // A repeated call does not throw; it gives a new operation that fails on the next frame.
    engine::AsyncOperation again = package.InitializeAsync();
    RunFrames(1);
    EXPECT_EQ(again.Status(), OperationStatus::Failed);
    EXPECT_TRUE(Contains(again.Error(), "already initialised"));
}

TEST_F(AssetPackageTest, FailedInitialisationsCarryThePackagesText) {
    struct Case {
        std::string manifest;
        std::string expected;
    };
    // Error texts name the canonical path, so the expected one has to be built the same way.
    const std::string manifestPath = (std::filesystem::canonical(temp.folder) / "manifest.json").string();
    // The first two cases share one manifest and check two parts of its message. In the last,
    // 1e400 is beyond the largest double, about 1.8e308, so the JSON library raises out_of_range
    // and not parse_error; that exception must end up as the package's error text too.
    const Case cases[] = {
        {"{\"assets\": [\n  {\"address\": }]}", "asset manifest '" + manifestPath + "': [json.exception.parse_error"},
        {"{\"assets\": [\n  {\"address\": }]}", "at line 2"},
        {R"({"assets": [{"address": "a", "file": "a", "kind": "text"}, {"address": "a", "file": "b", "kind": "text"}]})",
         "duplicate address 'a'"},
        {R"({"package": "Other", "assets": []})", "is the manifest of package 'Other'"},
        {R"({"assets": [], "size": 1e400})",
         "asset manifest '" + manifestPath + "': [json.exception.out_of_range.406]"},
    };
    for (const Case& c : cases) {
        temp.Write("manifest.json", c.manifest);
        // Each case needs its own runtime, since creating a second package with the same name in
        // one system throws.
        engine::Runtime local;
        auto& localSystem = local.GetService<AssetPackageSystem>();
        localSystem.SetPackageRoot(temp.folder);
        localSystem.Initialize();
        AssetPackage& package = localSystem.CreatePackage("TestPackage");
        engine::AsyncOperation init = package.InitializeAsync();
        local.RunFrame();
        EXPECT_EQ(init.Status(), OperationStatus::Failed);
        EXPECT_TRUE(Contains(init.Error(), c.expected)) << init.Error();
        EXPECT_TRUE(Contains(init.Error(), "asset package 'TestPackage' cannot be initialised")) << init.Error();
        EXPECT_EQ(package.Status(), engine::PackageStatus::Failed);
        // The package keeps the failure text as well, so code that no longer holds the operation
        // can still read it.
        EXPECT_EQ(package.InitializeError(), init.Error());
    }

    engine::Runtime local;
    auto& localSystem = local.GetService<AssetPackageSystem>();
    localSystem.Initialize();
    // No package root is set on this system; the folder comes with the call and must appear in the
    // error.
    engine::AsyncOperation init =
        localSystem.CreatePackage("TestPackage").InitializeAsync({temp.root / "no_such_folder"});
    local.RunFrame();
    EXPECT_TRUE(Contains(init.Error(), "package folder '" + (temp.root / "no_such_folder").string() + "'"))
        << init.Error();
}

TEST_F(AssetPackageTest, PackageSystemSetUpErrors) {
    // The fixture's own system is already initialised, so the error for calling too early needs a
    // fresh runtime.
    engine::Runtime local;
    auto& fresh = local.GetService<AssetPackageSystem>();
    EXPECT_THROW(fresh.CreatePackage("P"), AssetError) << "before the package system is initialised";
    system.CreatePackage("P");
    EXPECT_THROW(system.CreatePackage("P"), AssetError);
    EXPECT_EQ(system.GetPackage("Q"), nullptr);
}

TEST_F(AssetPackageTest, LoadsBeforeInitialisationAreDefinedErrors) {
    AssetPackage& package = system.CreatePackage("TestPackage");
    // Takes each load as a callable, because the error has to come out of the call itself. Even
    // the asynchronous loads throw here and do not return a failed handle.
    auto expectNotInitialised = [](auto load) {
        try {
            load();
            ADD_FAILURE() << "no error";
        } catch (const AssetError& e) {
            EXPECT_TRUE(Contains(e.what(), "asset package is not initialised")) << e.what();
        }
    };
    expectNotInitialised([&] { (void)package.LoadAssetSync<TextAsset>("tb_a"); });
    expectNotInitialised([&] { (void)package.LoadAssetAsync<TextAsset>("tb_a"); });
    expectNotInitialised([&] { (void)package.LoadAssetAsync("tb_a"); });
    expectNotInitialised([&] { (void)package.GetAssetInfos("data"); });
    expectNotInitialised([&] { (void)package.LoadSceneAsync("Game"); });
    engine::AsyncOperation pending = package.InitializeAsync();
    // A package whose initialisation has started but not finished still refuses loads; the frame
    // below makes the difference.
    expectNotInitialised([&] { (void)package.LoadAssetSync<TextAsset>("tb_a"); });
    RunFrames(1);
    EXPECT_EQ(package.LoadAssetSync<TextAsset>("tb_a")->Text(), "alpha");
}

TEST_F(AssetPackageTest, SyncLoadsAreTypedAndCached) {
    AssetPackage& package = Initialized();
    std::shared_ptr<TextAsset> first = package.LoadAssetSync<TextAsset>("tb_a");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Text(), "alpha");
    // Comparing shared pointers compares addresses, so this proves that the object is reused and
    // not merely equal in content.
    EXPECT_EQ(package.LoadAssetSync<TextAsset>("tb_a"), first) << "a second load gives the same object";
    EXPECT_EQ(package.LoadedCount(), 1u);

    // A kind mismatch gives null with a warning, while a load that fails outright is logged as an
    // error, as the next test shows.
    EXPECT_EQ(package.LoadAssetSync<TextAsset>("logo"), nullptr) << "a sprite is no text";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "address 'logo': holds a 'sprite' asset, not a 'text' one"));
}

TEST_F(AssetPackageTest, SyncLoadFailuresLogThePackagesTextAndGiveNull) {
    AssetPackage& package = Initialized();
    struct Case {
        const char* address;
        const char* expected;
    };
    const Case cases[] = {
        {"nope", "asset package 'TestPackage': address 'nope': no asset has this address"},
        {"missing", "address 'missing': file '"},
        {"outside", "address 'outside': file path '../secret.txt' is refused"},
    };
    for (const Case& c : cases) {
        // Without clearing, a message logged for an earlier case could satisfy the check of a
        // later one.
        log.Clear();
        EXPECT_EQ(package.LoadAssetSync<TextAsset>(c.address), nullptr) << c.address;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.expected)) << c.address;
    }
}

TEST_F(AssetPackageTest, UnreadableImagesNameTheFileAndTheGameGoesOn) {
    AssetPackage& package = Initialized();
    const std::string file = (std::filesystem::canonical(temp.folder) / "logo.svg").string();
    EXPECT_EQ(package.LoadAssetSync<BrokenImage>("logo"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "address 'logo': image '" + file + "' cannot be decoded"));

    // The same failing importer is now reached through a handle: the exception ends up as the
    // handle's error and does not escape from RunFrames.
    auto handle = package.LoadAssetAsync<BrokenImage>("logo");
    RunFrames(1);
    EXPECT_EQ(handle.Status(), OperationStatus::Failed);
    EXPECT_TRUE(Contains(handle.Error(), "address 'logo'"));
    EXPECT_TRUE(Contains(handle.Error(), file));
    EXPECT_NE(package.LoadAssetSync<TextAsset>("tb_a"), nullptr);
}

TEST_F(AssetPackageTest, AsyncLoadsCompleteAfterTheLatencyOnTheUpdateStep) {
    AssetPackage& package = Initialized();
    // For latency 3 the test runs max(3, 1) - 1 = 2 frames, finds the handle pending, and sees it
    // finish in the third. For 0 and 1 it runs no frame first and one after. From the second round
    // on tb_b is already cached, yet the handle still waits out its latency.
    for (int latency : {0, 1, 3}) {
        system.SetLoadLatency(latency);
        auto handle = package.LoadAssetAsync<TextAsset>("tb_b");
        EXPECT_FALSE(handle.IsDone()) << "latency " << latency << ": never done inside the call";
        // Started between frames, latency 0 completes at the next update step too.
        RunFrames(std::max(latency, 1) - 1);
        EXPECT_FALSE(handle.IsDone()) << "latency " << latency;
        RunFrames(1);
        ASSERT_TRUE(handle.IsDone()) << "latency " << latency;
        EXPECT_EQ(handle.Status(), OperationStatus::Succeeded);
        EXPECT_EQ(handle.Asset(), package.LoadAssetSync<TextAsset>("tb_b")) << "the same cached object";
        EXPECT_EQ(handle.Address(), "tb_b");
    }
}

// Starts a load from inside a frame, before the update step.
class LoadStarter : public engine::SceneBehaviour {
public:
    AssetPackage* package = nullptr;
    engine::TypedAssetHandle<TextAsset> handle;

protected:
    void Update() override {
        // A default handle is not valid, so the load starts in the first Update only and later
        // frames leave it alone.
        if (!handle.IsValid()) {
            handle = package->LoadAssetAsync<TextAsset>("tb_a");
        }
    }
};

TEST_F(AssetPackageTest, ALoadStartedInsideAFrameCountsItsLatencyFromTheNextOne) {
    AssetPackage& package = Initialized();
    auto* starter = Scenes().CreateObject("Starter")->AddBehaviour<LoadStarter>();
    starter->package = &package;
    // The load begins inside this frame, and the update step later in the same frame must not
    // complete it. A load started between frames would have been done by now.
    RunFrames(1);
    ASSERT_TRUE(starter->handle.IsValid());
    EXPECT_FALSE(starter->handle.IsDone()) << "not in the frame it started in";
    RunFrames(1);
    EXPECT_TRUE(starter->handle.IsDone());
}

TEST_F(AssetPackageTest, AsyncFailuresNameTheAddress) {
    AssetPackage& package = Initialized();
    struct Case {
        const char* address;
        const char* expected;
    };
    const Case cases[] = {
        {"xyz", "asset package 'TestPackage': address 'xyz': no asset has this address"},
        {"missing", "address 'missing': file '"},
        {"outside", "address 'outside': file path '../secret.txt' is refused"},
    };
    for (const Case& c : cases) {
        auto typed = package.LoadAssetAsync<TextAsset>(c.address);
        auto untyped = package.LoadAssetAsync(c.address);
        RunFrames(1);
        // A braced list needs one element type, so the typed handle's pointer is cast to the base
        // class to stand beside the untyped one.
        for (const engine::AssetHandle* handle : {static_cast<engine::AssetHandle*>(&typed), &untyped}) {
            EXPECT_EQ(handle->Status(), OperationStatus::Failed) << c.address;
            EXPECT_TRUE(Contains(handle->Error(), c.expected)) << handle->Error();
        }
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "the handle carries the error; the package logs nothing";
}

TEST_F(AssetPackageTest, TypedLoadOfAnotherKindGivesNothing) {
    AssetPackage& package = Initialized();
    // Asking for the wrong type is not a failure: the operation succeeds and only the typed view
    // of the asset is null.
    auto handle = package.LoadAssetAsync<TextAsset>("logo");
    RunFrames(1);
    EXPECT_EQ(handle.Status(), OperationStatus::Succeeded);
    EXPECT_EQ(handle.Asset(), nullptr);
}

TEST_F(AssetPackageTest, UntypedLoadsUseTheImporterOfTheKind) {
    AssetPackage& package = Initialized();
    // With no type given, the kind in the manifest picks the importer: "text" has one, "audio"
    // does not.
    auto text = package.LoadAssetAsync("tb_c");
    auto sound = package.LoadAssetAsync("sound");
    RunFrames(1);
    ASSERT_NE(text.AssetAs<TextAsset>(), nullptr);
    // Typed and untyped loads share one cache, so both give the same object.
    EXPECT_EQ(text.AssetAs<TextAsset>(), package.LoadAssetSync<TextAsset>("tb_c"));
    EXPECT_EQ(text.AssetAs<BrokenImage>(), nullptr);
    EXPECT_EQ(sound.Status(), OperationStatus::Failed);
    EXPECT_TRUE(Contains(sound.Error(), "address 'sound': no importer is registered for its kind 'audio'"));
}

TEST_F(AssetPackageTest, TagsListAssetInfosInManifestOrder) {
    AssetPackage& package = Initialized();
    std::vector<std::string> addresses;
    for (const auto& info : package.GetAssetInfos("data")) {
        addresses.push_back(info.address);
    }
    EXPECT_EQ(addresses, (std::vector<std::string>{"tb_b", "tb_a", "tb_c"}));
    EXPECT_EQ(package.GetAssetInfos("first").size(), 1u);
    EXPECT_TRUE(package.GetAssetInfos("nothing").empty());
}

// Records what one awaited load leads to. The address is taken by value because the coroutine
// outlives the call: a reference to the temporary string made from a literal would dangle after
// the first suspension. The package and the trace are references, so they must outlive the task.
Task<void> AwaitText(AssetPackage& package, std::string address, std::vector<std::string>& trace) {
    trace.push_back("start " + address);
    try {
        std::shared_ptr<TextAsset> text = co_await package.LoadAssetAsync<TextAsset>(address);
        // A null asset comes back as a normal result when the kind does not match; only a failed
        // load throws into the coroutine.
        trace.push_back(text ? text->Text() : "null");
    } catch (const AssetError& e) {
        trace.push_back(std::string("error: ") + e.what());
    }
}

TEST_F(AssetPackageTest, AwaitingAHandleResumesOnTheUpdateStepWithTheAssetOrTheError) {
    AssetPackage& package = Initialized();
    system.SetLoadLatency(2);
    std::vector<std::string> trace;
    Task<void> good = AwaitText(package, "tb_a", trace);
    Task<void> bad = AwaitText(package, "xyz", trace);
    Task<void> other = AwaitText(package, "logo", trace);
    RunFrames(1);
    // With latency 2, one frame is not enough, so just the lines written before the co_await are
    // present.
    EXPECT_EQ(trace, (std::vector<std::string>{"start tb_a", "start xyz", "start logo"}));
    RunFrames(1);
    EXPECT_TRUE(good.IsDone() && bad.IsDone() && other.IsDone());
    // All three finish in the same frame, and the waiting coroutines resume in the order in which
    // their loads were started.
    EXPECT_EQ(trace, (std::vector<std::string>{"start tb_a", "start xyz", "start logo", "alpha",
                                               "error: asset package 'TestPackage': address 'xyz': "
                                               "no asset has this address",
                                               "null"}));
}

TEST_F(AssetPackageTest, AnAwaiterDestroyedInFlightIsNeverResumed) {
    AssetPackage& package = Initialized();
    std::vector<std::string> trace;
    auto handle = package.LoadAssetAsync<TextAsset>("tb_a");
    {
        // The lambda captures nothing and takes parameters instead: parameters are copied into the
        // coroutine's frame, whereas captures would live in the temporary lambda and be gone after
        // this statement.
        Task<void> dropped = [](engine::TypedAssetHandle<TextAsset> h, std::vector<std::string>& t) -> Task<void> {
            co_await h;
            t.push_back("resumed");
        }(handle, trace);
    }
    // The task died with the inner scope while the load was pending. The load must still complete
    // for the handle kept outside, without touching the destroyed coroutine.
    RunFrames(2);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_TRUE(trace.empty());
}

} // namespace
