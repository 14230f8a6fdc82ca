/*
 * Checks how AssetManifest turns JSON text into an ordered list of entries, and that each kind of
 * malformed manifest is refused with a message naming the file and the fault. Most tests parse
 * text held in the source; the last two go through ReadFile, one on a missing file and one on the
 * package the game ships, where the entries are also run through ResolvePackageFile.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_file.h"
#include "engine/assets/asset_manifest.h"
#include "tests/engine/assets/temp_package.h"

using engine::AssetError;
using engine::AssetManifest;

namespace {

// Gives "" when the text parses, so a bad manifest that is wrongly accepted fails both searches in
// the table test below.
std::string ParseError(const std::string& text) {
    try {
        AssetManifest::Parse(text, "pkg/manifest.json");
    } catch (const AssetError& e) {
        return e.what();
    }
    return "";
}

TEST(AssetManifestTest, KeepsEntriesInManifestOrder) {
    // The addresses run b, a, c on purpose: a list sorted by address would put "b" at index 1 and
    // fail the check there.
    AssetManifest manifest = AssetManifest::Parse(R"({"package": "P", "assets": [
        {"address": "b", "file": "b.txt", "kind": "text", "tags": ["data", "x"]},
        {"address": "a", "file": "a.svg", "kind": "sprite"},
        {"address": "c", "file": "c.txt", "kind": "text", "tags": ["data"]}]})",
                                                  "m.json");
    EXPECT_EQ(manifest.Package(), "P");
    ASSERT_EQ(manifest.Assets().size(), 3u);
    EXPECT_EQ(manifest.Assets()[1].address, "a");
    EXPECT_TRUE(manifest.Assets()[1].tags.empty());
    ASSERT_NE(manifest.Find("c"), nullptr);
    EXPECT_EQ(manifest.Find("c")->file, "c.txt");
    EXPECT_EQ(manifest.Find("nope"), nullptr);

    std::vector<std::string> tagged;
    for (const auto& info : manifest.WithTag("data")) {
        tagged.push_back(info.address);
    }
    EXPECT_EQ(tagged, (std::vector<std::string>{"b", "c"}));
    EXPECT_TRUE(manifest.WithTag("none").empty());
}

TEST(AssetManifestTest, BadManifestsNameTheFileAndTheFault) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"{\"assets\": [\n  {\"address\": \"a\",, }]}", "parse error at line 2"},
        {"[]", "the manifest must be a JSON object"},
        {R"({"assets": {}})", "\"assets\" must be a list"},
        {R"({"package": 3, "assets": []})", "\"package\" must be a string"},
        {R"({"assets": [], "extra": 1})", "unknown key \"extra\""},
        {R"({"assets": [1]})", "asset entry 0 must be a JSON object"},
        {R"({"assets": [{"file": "a", "kind": "text"}]})", "asset entry 0 needs a non-empty string \"address\""},
        {R"({"assets": [{"address": "", "file": "a", "kind": "text"}]})", "needs a non-empty string \"address\""},
        {R"({"assets": [{"address": "a", "kind": "text"}]})", "asset entry 0 ('a') needs a non-empty string \"file\""},
        {R"({"assets": [{"address": "a", "file": "a"}]})", "needs a non-empty string \"kind\""},
        {R"({"assets": [{"address": "a", "file": "a", "kind": "text", "tags": "data"}]})",
         "\"tags\" must be a list of strings"},
        {R"({"assets": [{"address": "a", "file": "a", "kind": "text", "tag": []}]})", "unknown key \"tag\""},
        {R"({"assets": [{"address": "a", "file": "a", "kind": "text"}, {"address": "b", "file": "b", "kind": "text"},
                        {"address": "a", "file": "c", "kind": "text"}]})",
         "duplicate address 'a' (asset entries 0 and 2)"},
    };
    for (const Case& c : cases) {
        std::string message = ParseError(c.text);
        EXPECT_NE(message.find(c.expected), std::string::npos) << "got: " << message;
        EXPECT_NE(message.find("asset manifest 'pkg/manifest.json'"), std::string::npos) << message;
    }
}

TEST(AssetManifestTest, AMissingManifestFileIsNamed) {
    testsupport::TempPackage package;
    try {
        AssetManifest::ReadFile(package.folder / "manifest.json");
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find((package.folder / "manifest.json").string()), std::string::npos);
    }
}

// The package the game ships: every entry must lead to a file inside it.
TEST(AssetManifestTest, TheShippedPackageIsConsistent) {
    // Where the package system looks by default: $XIUXIAN_ASSETS, else the
    // working folder's assets/ (ctest runs from the repository root).
    const char* assets = std::getenv("XIUXIAN_ASSETS");
    // An empty variable counts as unset, so XIUXIAN_ASSETS="" still falls back to assets/.
    const std::filesystem::path folder = assets != nullptr && *assets != '\0' ? assets : "assets";
    if (!std::filesystem::is_directory(folder)) {
        // The skip macro returns from the test, so canonical below never meets a missing folder,
        // for which it would throw.
        GTEST_SKIP() << "no package folder at " << folder;
    }
    const std::filesystem::path root = std::filesystem::canonical(folder);
    AssetManifest manifest = AssetManifest::ReadFile(root / AssetManifest::FileName);
    EXPECT_FALSE(manifest.Assets().empty());
    for (const auto& info : manifest.Assets()) {
        // A refused path throws AssetError, which nothing here catches, so it fails the test. A
        // missing file is accepted by the resolver, hence the separate check that the file exists.
        std::filesystem::path file = engine::ResolvePackageFile(root, info.file);
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << info.address << ": " << file;
    }
}

} // namespace
