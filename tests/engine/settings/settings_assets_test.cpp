/*
 * Checks how settings files are located under the asset root, loaded, and reported when absent,
 * broken or unreadable. The root is static state of SettingsAssets, so the fixture points it at a
 * temporary folder for each test and clears it afterwards. Write() creates the files that Load()
 * and TryLoad() then look up by bare name.
 */
#include "engine/settings/settings_assets.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/settings/settings_error.h"

namespace {

using engine::SettingsAssetMissing;
using engine::SettingsAssets;
using engine::SettingsError;

class SettingsAssetsTest : public ::testing::Test {
protected:
    // Process id and test name make the folder unique, so test processes running at the same time
    // do not overwrite each other's files.
    SettingsAssetsTest()
        : root(std::filesystem::temp_directory_path() /
               ("xx-settings-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::create_directories(root / "resources");
        SettingsAssets::SetRoot(root);
    }
    ~SettingsAssetsTest() override {
        // An empty path drops the override; otherwise the next user of SettingsAssets would look
        // in the folder deleted below.
        SettingsAssets::SetRoot({});
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is written
        // out before a test loads it.
        std::ofstream(root / "resources" / (name + ".json")) << text;
    }

    std::filesystem::path root;
};

TEST_F(SettingsAssetsTest, LoadsTheNamedFileUnderResources) {
    Write("Sample", R"({"a": 1})");
    EXPECT_EQ(SettingsAssets::PathOf("Sample"), root / "resources" / "Sample.json");
    EXPECT_EQ(SettingsAssets::Load("Sample").at("a"), 1);
    EXPECT_TRUE(SettingsAssets::TryLoad("Sample").has_value());
}

TEST_F(SettingsAssetsTest, MissingAssetIsAnErrorNamingIt) {
    // TryLoad reports a missing asset as an empty optional, while Load throws for the same name.
    EXPECT_FALSE(SettingsAssets::TryLoad("Absent").has_value());
    try {
        SettingsAssets::Load("Absent");
        FAIL() << "no error";
    } catch (const SettingsAssetMissing& e) {
        EXPECT_EQ(e.Name(), "Absent");
        EXPECT_NE(std::string(e.what()).find("'Absent'"), std::string::npos) << e.what();
    }
}

TEST_F(SettingsAssetsTest, BrokenJsonNamesTheFile) {
    // The first text is cut off. The second is well-formed JSON, but 1e400 is beyond the range of
    // a double.
    for (const char* text : {R"({"a": )", R"({"a": 1e400})"}) {
        SCOPED_TRACE(text);
        Write("Broken", text);
        try {
            SettingsAssets::Load("Broken");
            // Not FAIL, which would return from the test and skip the remaining text.
            ADD_FAILURE() << "no error";
        } catch (const SettingsAssetMissing&) {
            // Has its own handler ahead of the general one, so that a wrong "missing" error cannot
            // pass as a parse error.
            ADD_FAILURE() << "a broken asset is not a missing one";
        } catch (const SettingsError& e) {
            EXPECT_NE(std::string(e.what()).find("Broken.json"), std::string::npos) << e.what();
        }
    }
}

TEST_F(SettingsAssetsTest, AnEndlessOrUnreadableFileIsAnErrorNamingIt) {
    struct Case {
        std::filesystem::path file;
        std::string message;
    };
    // The device yields zero bytes without end, so reading has to stop at the limit instead of
    // waiting for the end of the file. The folder exists but has no content to read.
    const Case cases[] = {
        {"/dev/zero", "'/dev/zero' is larger than 16 MiB"},
        {root / "resources", "'" + (root / "resources").string() + "' is a folder"},
    };
    for (const Case& c : cases) {
        try {
            SettingsAssets::ReadFile(c.file);
            ADD_FAILURE() << c.file;
        } catch (const SettingsError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST_F(SettingsAssetsTest, RootFallsBackToTheEnvironmentThenTheWorkingFolder) {
    // The fixture's root takes precedence, so it has to be cleared before the fallbacks can show.
    SettingsAssets::SetRoot({});
    const char* saved = std::getenv("XIUXIAN_ASSETS");
    // Copied, because the pointer from getenv may no longer be valid once the variable is changed.
    const std::string savedValue = saved ? saved : "";
    ::setenv("XIUXIAN_ASSETS", "/some/assets", 1);
    EXPECT_EQ(SettingsAssets::Root(), "/some/assets");
    ::unsetenv("XIUXIAN_ASSETS");
    EXPECT_EQ(SettingsAssets::Root(), "assets");
    // Restored only if it was set before; otherwise it stays unset, as the test found it.
    if (saved) {
        ::setenv("XIUXIAN_ASSETS", savedValue.c_str(), 1);
    }
    SettingsAssets::SetRoot(root);
    EXPECT_EQ(SettingsAssets::Root(), root);
}

} // namespace
