/*
 * Drives the static GameEntry holder through a small launch scene. The fixture writes a package
 * manifest, loads a scene of three component objects, lets GameEntry collect them and starts the
 * asset system; ReadData then pumps frames until the table load ends and turns its outcome into
 * text. The tests look at absent components, at operations installed from outside, and at table
 * maps that stay null when a load fails. GameEntry keeps its state between tests, so the fixture
 * resets it before and after each one.
 */
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset_package_system.h"
#include "engine/behaviour_types.h"
#include "engine/scene_loader.h"
#include "framework/resource/resource_component.h"
#include "game_services/config/table_key_errors.h"
#include "game_services/data_component.h"
#include "game_services/game_entry.h"
#include "tests/engine/assets/temp_package.h"
#include "tests/support/framework_fixture.h"

using TamsuFramework::Runtime::Component::DataComponent;
using testsupport::TempPackage;

namespace {

class ServiceHolderTest : public testsupport::FrameworkTest {
protected:
    ServiceHolderTest() {
        GameEntry::ResetForTests();
        // The scene text names its behaviours by string, so this name must be registered before
        // LoadFramework loads the scene.
        engine::BehaviourTypes::Register<DataComponent>("DataComponent");
    }
    ~ServiceHolderTest() override { GameEntry::ResetForTests(); }

    // The order matters: manifest and package root first, then the scene, then the lookup of its
    // components, and last the asset system, which is reached through GameEntry::Res() and so
    // needs that lookup.
    void LoadFramework(const std::vector<nlohmann::json>& assets) {
        temp.WriteManifest(assets, "DefaultPackage");
        runtime->GetService<engine::AssetPackageSystem>().SetPackageRoot(temp.folder);
        // The scene leaves out UI, procedure, audio and object pool; the test for missing
        // components depends on that.
        engine::SceneLoader::LoadText(Scenes(), R"({"objects": [
            {"name": "Event", "behaviours": [{"type": "EventComponent"}]},
            {"name": "Resource", "behaviours": [{"type": "ResourceComponent"}]},
            {"name": "Data", "behaviours": [{"type": "DataComponent"}]}]})",
                                      "Launch", "Launch.json", engine::SceneLoadMode::Single);
        GameEntry::InitializeComponent();
        engine::Task<void> init = GameEntry::Res().InitializeAssetSystem();
        RunFrames(1);
        init.Result();
    }

    // Runs ReadData to its end; the error text, or "" on success.
    std::string ReadData() {
        engine::Task<void> read = GameEntry::Data().ReadData();
        // The limit of 20 frames keeps a read that never ends from hanging the test run.
        for (int i = 0; i < 20 && !read.IsDone(); ++i) {
            RunFrames(1);
        }
        try {
            read.Result();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    TempPackage temp;
};

TEST_F(ServiceHolderTest, MissingComponentsAreLoggedAndReadingThemNamesThem) {
    LoadFramework({});
    for (const char* missing : {"UIComponent", "ProcedureComponent", "AudioComponent", "ObjectPoolComponent"}) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("GameEntry: no ") + missing)) << missing;
    }
    EXPECT_FALSE(GameEntry::HasUI());
    try {
        GameEntry::UI();
        // Reached only if the read of the absent component returned instead of throwing.
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("GameEntry.UI is empty"), std::string::npos);
    }
    EXPECT_NO_THROW(GameEntry::Event());
}

// The holder offers two operations of the layer above it; the game installs
// them, and a call before that names the missing operation.
TEST_F(ServiceHolderTest, GameOperationsAreTheInstalledOnes) {
    // An empty set of operations gives the state before the game has installed its own.
    GameEntry::InstallGameOperations({});
    for (const auto& [name, call] : std::vector<std::pair<std::string, std::function<void()>>>{
             {"SaveModelData", [] { GameEntry::SaveModelData(); }},
             {"GetBuildRewardXiuweiByMinute", [] { GameEntry::GetBuildRewardXiuweiByMinute(1); }}}) {
        try {
            call();
            ADD_FAILURE() << name << " ran without an installed operation";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find("GameEntry." + name + " is not installed"), std::string::npos)
                << e.what();
        }
    }
    // Being static, the counter is reachable from a lambda without captures; it is zeroed
    // separately because it keeps its value when the test is repeated in one process.
    static int saves = 0;
    saves = 0;
    GameEntry::InstallGameOperations({
        .saveModelData = [] { ++saves; },
        .buildRewardXiuweiByMinute = [](int minute) { return std::int64_t{minute} * 7; },
    });
    GameEntry::SaveModelData();
    EXPECT_EQ(saves, 1);
    // 60 goes in and 60 * 7 = 420 comes out, so both the argument and the result pass through the
    // holder.
    EXPECT_EQ(GameEntry::GetBuildRewardXiuweiByMinute(60), 420);
    GameEntry::InstallGameOperations({});
}

TEST_F(ServiceHolderTest, TablesArePublishedOnlyWhenAllThreeAreBuilt) {
    // Both tables that are present have a row 0, so the absent challenge table is the one thing
    // left to fail the load.
    temp.Write("level.json", R"([{"ID": 0, "Name": "练气", "Rate": 1}])");
    temp.Write("build.json",
               R"([{"ID": 0, "Name": "吐纳", "GetXiuwei": 1, "NeedBase": 10, "Logo": "logo", "NeedRealm": 0}])");
    LoadFramework({TempPackage::Entry("tblevel", "level.json", "text", {"data"}),
                   TempPackage::Entry("tbbuild", "build.json", "text", {"data"})});
    EXPECT_EQ(GameEntry::Data().TableMaps(), nullptr);
    EXPECT_NE(ReadData().find("tbchallenge"), std::string::npos) << "the missing table is named";
    EXPECT_EQ(GameEntry::Data().TableMaps(), nullptr) << "nothing is published after a failure";
}

TEST_F(ServiceHolderTest, ATableWithoutRowZeroFailsTheLoad) {
    temp.Write("level.json", R"([{"ID": 0, "Name": "练气", "Rate": 1}])");
    // The only row has ID 1. The challenge table below also starts at 1, yet the expected error
    // names tbbuild alone.
    temp.Write("build.json",
               R"([{"ID": 1, "Name": "丹炉", "GetXiuwei": 1, "NeedBase": 10, "Logo": "logo", "NeedRealm": 0}])");
    temp.Write("challenge.json", R"([{"ID": 1, "MaxHp": 10, "Reward": 100}])");
    LoadFramework({TempPackage::Entry("tblevel", "level.json", "text", {"data"}),
                   TempPackage::Entry("tbbuild", "build.json", "text", {"data"}),
                   TempPackage::Entry("tbchallenge", "challenge.json", "text", {"data"})});
    EXPECT_EQ(ReadData(), "table 'tbbuild' has no row with ID 0");
    EXPECT_EQ(GameEntry::Data().TableMaps(), nullptr) << "nothing is published after a failure";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "table 'tbbuild' has no row with ID 0: taps and idle time"));
}

} // namespace
