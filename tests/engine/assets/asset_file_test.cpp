/*
 * Builds a temporary package folder with files and symbolic links in and around it, then checks
 * which paths engine::ResolvePackageFile accepts and how engine::ReadAssetFile reports what it
 * cannot read. The fixture lays out the tree afresh for each test, and Refusal turns a thrown
 * AssetError into a string, so that one table can hold accepted and refused paths alike. Both
 * functions fail by throwing, and the tests pin the wording a user would see.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_file.h"
#include "tests/engine/assets/temp_package.h"

namespace fs = std::filesystem;

namespace {

class AssetFileTest : public ::testing::Test {
protected:
    AssetFileTest() {
        temp.Write("data/inside.txt", "inside");
        temp.Write(temp.root / "outside.txt", "outside");
        // With this link up/outside.txt reaches a real file outside the package without any '..'
        // in the path.
        fs::create_directory_symlink(temp.root, temp.folder / "up");
        fs::create_symlink(temp.root / "outside.txt", temp.folder / "escape.txt");
        fs::create_symlink(temp.folder / "data" / "inside.txt", temp.folder / "alias.txt");
        // A relative link target counts from the folder that holds the link, so this one means
        // data/ inside the package.
        fs::create_directory_symlink("data", temp.folder / "linked");
        fs::create_symlink(temp.root / "missing.txt", temp.folder / "dangling.txt");
        // The resolver follows links, so the root must be canonical too: if the temporary folder
        // itself lay behind a link, the prefix test in Refusal would fail for good paths.
        root = fs::canonical(temp.folder);
    }

    // The refusal text, or "" when the path is accepted.
    std::string Refusal(const std::string& file) {
        try {
            fs::path resolved = engine::ResolvePackageFile(root, file);
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test.
            EXPECT_EQ(resolved.string().rfind(root.string(), 0), 0u) << resolved;
        } catch (const engine::AssetError& e) {
            return e.what();
        }
        return "";
    }

    testsupport::TempPackage temp;
    fs::path root;
};

TEST_F(AssetFileTest, PathsResolveStrictlyInsideThePackageFolder) {
    struct Case {
        std::string file;
        const char* refusal; // nullptr: accepted
    };
    const Case cases[] = {
        {"data/inside.txt", nullptr},
        {"./data/inside.txt", nullptr},
        {"alias.txt", nullptr},          // a link that stays inside
        {"linked/inside.txt", nullptr},  // a linked folder inside
        {"data/not_there.txt", nullptr}, // the importer reports a missing file
        {(temp.root / "outside.txt").string(), "is absolute"},
        {"/etc/passwd", "is absolute"},
        {"../outside.txt", "steps out of the package folder with '..'"},
        {"data/../data/inside.txt", "with '..'"},
        {"up/outside.txt", "leads out of the package folder through a symbolic link"},
        {"escape.txt", "leads out of the package folder through a symbolic link"},
        {"dangling.txt", "broken symbolic link"},
        {"", "it is empty"},
    };
    for (const Case& c : cases) {
        std::string refusal = Refusal(c.file);
        if (c.refusal == nullptr) {
            EXPECT_EQ(refusal, "") << c.file;
        } else {
            EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.file << " -> " << refusal;
            EXPECT_NE(refusal.find("file path '" + c.file + "' is refused"), std::string::npos) << refusal;
        }
    }
}

TEST_F(AssetFileTest, ReadsWholeFilesAndNamesUnreadableOnes) {
    EXPECT_EQ(engine::ReadAssetFile(root / "data/inside.txt"), "inside");
    // The second path is a folder: it exists, yet has to give the same error as a missing file.
    for (const fs::path& bad : {root / "data/not_there.txt", root / "data"}) {
        try {
            engine::ReadAssetFile(bad);
            ADD_FAILURE() << bad;
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find("file '" + bad.string() + "' cannot be read"), std::string::npos)
                << e.what();
        }
    }
    // A device that never ends fails at the limit instead of filling memory.
    try {
        engine::ReadAssetFile("/dev/zero");
        ADD_FAILURE() << "/dev/zero";
    } catch (const engine::AssetError& e) {
        EXPECT_STREQ(e.what(), "file '/dev/zero' is larger than 64 MiB");
    }
}

} // namespace
