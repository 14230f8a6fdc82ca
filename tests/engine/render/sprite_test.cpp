/*
 * Writes image files to disk, imports them through engine::Sprite and engine::SpriteLibrary, and
 * checks the sizes, surfaces and error messages that come back. PngHeader and Svg build the
 * content of small test files, and ErrorOf turns a failed import into its message so that a table
 * of bad files can be checked in one loop. The first tests call Sprite::Import directly. The
 * SpriteLibraryTest cases go through the library service of a running UI runtime, by manifest
 * address, by file name or through a replaced loader.
 */
#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_error.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_library.h"
#include "tests/engine/assets/temp_package.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/shipped_package.h"

namespace {

// Gives the message of the AssetError that the import throws, or an empty string when the import
// succeeds. A search for a file name in the empty string finds nothing, so an import that wrongly
// succeeds fails the caller's check. An exception of another type is not caught here and fails the
// test.
std::string ErrorOf(const std::filesystem::path& file) {
    try {
        engine::Sprite::Import(file);
    } catch (const engine::AssetError& e) {
        return e.what();
    }
    return "";
}

TEST(SpriteTest, AnSvgHasItsDeclaredSizeAndRasterisesAtAnyScale) {
    auto sprite = engine::Sprite::Import(testsupport::ShippedAssets() / "ui" / "button_jade.svg");
    EXPECT_TRUE(sprite->IsVector());
    EXPECT_EQ(sprite->Width(), 400);
    EXPECT_EQ(sprite->Height(), 128);
    // The scale applies to the declared size: 400 x 0.5 = 200 and 128 x 0.5 = 64.
    engine::SurfacePtr half = sprite->Rasterize(0.5f);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->w, 200);
    EXPECT_EQ(half->h, 64);
    EXPECT_EQ(half->format->format, SDL_PIXELFORMAT_ARGB8888);
}

TEST(SpriteTest, EveryUiSpriteOfTheManifestLoads) {
    for (const char* file : {"bg_home.svg", "panel_tribulation.svg", "panel_message.svg", "button_jade.svg",
                             "button_round.svg", "bar_track.svg", "bar_fill.svg", "plaque_title.svg"}) {
        // The trace adds the file name to a failure, which the shared line number in the loop
        // would not show.
        SCOPED_TRACE(file);
        auto sprite = engine::Sprite::Import(testsupport::ShippedAssets() / "ui" / file);
        EXPECT_GT(sprite->Width(), 0);
    }
}

TEST(SpriteTest, UnreadableOrUndecodableFilesAreErrorsNamingTheFile) {
    EXPECT_NE(ErrorOf("/nonexistent/sprite.png").find("/nonexistent/sprite.png"), std::string::npos);
    const std::filesystem::path junk = std::filesystem::path(uitest::ArtifactDir()) / "junk.png";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the import reads it.
    std::ofstream(junk) << "not an image";
    EXPECT_NE(ErrorOf(junk).find(junk.string()), std::string::npos);
}

// Builds the start of a PNG up to the end of its header fields and nothing after them: no checksum
// and no pixel data. That is enough to declare a size, but not enough to decode.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    // The explicit length of 16 matters: the literal holds zero bytes, and without a count the
    // string would end at the first of them. The second literal below needs its 5 for the same
    // reason.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t value : {width, height}) {
        // PNG stores numbers with the highest byte first, so the shift runs 24, 16, 8, 0. A width
        // of 30000 is 0x7530 and becomes the bytes 00 00 75 30.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((value >> shift) & 0xff);
        }
    }
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

// The attributes go into the root tag as they are, so a case can give any mix of width, height and
// viewBox, or none at all.
std::string Svg(const std::string& attributes) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes + "><rect width=\"8\" height=\"8\"/></svg>";
}

// Files a package could hold that must fail with a message naming them,
// and never crash or take memory for pixels they only declare.
TEST(SpriteTest, HostileFilesAreRefusedWithAnErrorNamingThem) {
    struct Case {
        const char* file;
        std::string content;
        const char* reason;
    };
    // The sizes cover each way of declaring one: 4097 is one above the allowed side, inches count
    // 96 pixels each (300 x 96 = 28800), and with no width or a percentage the viewBox decides,
    // with commas or spaces between its numbers. The two PNG headers differ only in size: 30000 is
    // refused for what it declares, while 64 passes that check and fails later in decoding.
    const Case cases[] = {
        {"empty.png", "", "is empty"},
        {"empty.svg", "", "is empty"},
        {"huge.svg", Svg(R"(width="30000" height="30000")"), "declares 30000x30000 pixels"},
        {"wide.svg", Svg(R"(width="4097" height="10")"), "declares 4097x10 pixels"},
        {"inches.svg", Svg(R"(width="300in" height="1in")"), "declares 28800x96 pixels"},
        {"viewbox.svg", Svg(R"(viewBox="0 0 30000 30000")"), "declares 30000x30000 pixels"},
        {"percent.svg", Svg(R"(width="100%" height="100%" viewBox="0,0,9000,10")"), "declares 9000x10 pixels"},
        {"nan.svg", Svg(R"(width="nan" height="10")"), "does not declare its size"},
        {"zero.svg", Svg(R"(width="0" height="0")"), "does not declare its size"},
        {"unsized.svg", Svg(""), "does not declare its size"},
        {"huge.png", PngHeader(30000, 30000), "declares 30000x30000 pixels"},
        {"truncated.png", PngHeader(64, 64), "cannot be decoded"},
        {"junk.png", "not an image", "cannot be decoded"},
    };
    const std::filesystem::path dir = std::filesystem::path(uitest::ArtifactDir()) / "hostile_sprites";
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path file = dir / c.file;
        // Binary mode keeps the bytes exact. The PNG signature contains line ends, which a text
        // stream may translate on some platforms.
        std::ofstream(file, std::ios::binary) << c.content;
        const std::string error = ErrorOf(file);
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        // The reason is checked as well as the name, so a file refused by the wrong check still
        // fails the test.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(SpriteTest, TheLargestAllowedSvgLoadsAndIsNeverRasterisedLarger) {
    const std::filesystem::path file = std::filesystem::path(uitest::ArtifactDir()) / "largest.svg";
    std::ofstream(file) << Svg(R"(width="4096" height="16")");
    auto sprite = engine::Sprite::Import(file);
    EXPECT_EQ(sprite->Width(), engine::Sprite::MaxSide);
    // Twice the size would be 8192 wide. The surface stays at 4096 x 16, so the height is held
    // back together with the width and the proportions are kept.
    engine::SurfacePtr doubled = sprite->Rasterize(2.0f);
    ASSERT_TRUE(doubled);
    EXPECT_EQ(doubled->w, engine::Sprite::MaxSide);
    EXPECT_EQ(doubled->h, 16);
}

// The rasteriser may read a size other than the one checked (it skips
// comments, and a later <svg> sets its size again): what it draws still
// fits the checked size.
TEST(SpriteTest, AnSvgIsNeverDrawnLargerThanTheSizeChecked) {
    // This tag is left open on purpose: the first case closes it once, while the second nests it
    // in a small root and needs two closing tags.
    const std::string big = R"(<svg xmlns="http://www.w3.org/2000/svg" width="30000" height="30000">)";
    const std::string cases[] = {
        R"(<!-- <svg width="64" height="32"> -->)" + big + "<rect width=\"8\" height=\"8\"/></svg>",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">)" + big + "</svg></svg>",
    };
    const std::filesystem::path file = std::filesystem::path(uitest::ArtifactDir()) / "disguised.svg";
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        std::ofstream(file, std::ios::trunc) << text;
        auto sprite = engine::Sprite::Import(file);
        EXPECT_LE(sprite->Width(), 64);
        EXPECT_LE(sprite->Height(), 32);
    }
}

class SpriteLibraryTest : public uitest::UiTest {};

// Manifest entries and file fields are confined to the package folder as
// the text assets are.
TEST_F(SpriteLibraryTest, FilesOutsideThePackageAreRefused) {
    testsupport::TempPackage package;
    const std::string svg = Svg(R"(width="8" height="8")");
    package.Write("inside.svg", svg);
    // The file outside holds the same valid SVG as the one inside, so a refusal can only come from
    // where it lies and not from its content.
    const std::filesystem::path outside = package.Write(package.root / "outside.svg", svg);
    // The link's own path is inside the package folder. Only a check of the place it leads to can
    // refuse it.
    std::filesystem::create_symlink(outside, package.folder / "link.svg");
    package.WriteManifest({
        testsupport::TempPackage::Entry("inside", "inside.svg", "sprite"),
        testsupport::TempPackage::Entry("up", "../outside.svg", "sprite"),
        testsupport::TempPackage::Entry("absolute", outside.string(), "sprite"),
        testsupport::TempPackage::Entry("link", "link.svg", "sprite"),
    });
    engine::SpriteLibrary& library = runtime->GetService<engine::SpriteLibrary>();
    library.SetAssetRoot(package.folder);
    // Both ways of loading must work for a file inside the package, otherwise the refusals below
    // would prove nothing.
    EXPECT_EQ(library.Load("inside")->Width(), 8);
    EXPECT_EQ(library.LoadFile("inside.svg")->Width(), 8);
    struct Case {
        const char* what;
        std::function<void()> load;
        const char* named;
    };
    // The lambdas capture by reference and run only in the loop below, while library and outside
    // are still in scope. The last entry keeps a pointer into outside, which is const and outlives
    // the table.
    const Case cases[] = {
        {"address with ..", [&] { library.Load("up"); }, "'up'"},
        {"absolute address", [&] { library.Load("absolute"); }, "'absolute'"},
        {"address through a link", [&] { library.Load("link"); }, "'link'"},
        {"file with ..", [&] { library.LoadFile("../outside.svg"); }, "'../outside.svg'"},
        {"absolute file", [&] { library.LoadFile(outside.string()); }, outside.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.load();
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test at the first one.
            ADD_FAILURE() << "loaded";
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
            // The word "refused" tells a confinement error from one about a missing file, which
            // could name the same path.
            EXPECT_NE(std::string(e.what()).find("refused"), std::string::npos) << e.what();
        }
    }
}

TEST_F(SpriteLibraryTest, AddressesComeFromTheManifestAndStayLoaded) {
    engine::SpriteLibrary& library = runtime->GetService<engine::SpriteLibrary>();
    auto first = library.Load("ui_button_round");
    EXPECT_EQ(first->Width(), 160);
    // The comparison is between the pointers: the second load has to return the same sprite, not
    // an equal copy.
    EXPECT_EQ(library.Load("ui_button_round"), first);
    try {
        library.Load("ui_no_such_sprite");
        FAIL() << "no error";
    } catch (const engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("'ui_no_such_sprite'"), std::string::npos) << e.what();
    }
}

TEST_F(SpriteLibraryTest, AnImageWithAnUnknownSpriteLogsItsObjectAndTheAddress) {
    engine::Image& image = Box(*canvasObject, "Img_Icon", {0, 0}, {100, 100});
    // Setting an unknown address must not throw, unlike a direct Load. The image is left without a
    // sprite, and the error goes to the log with the object's path, so that the scene can be
    // corrected.
    image.SetSpriteAddress("ui_no_such_sprite");
    EXPECT_FALSE(image.GetSprite());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UIRoot/Img_Icon"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ui_no_such_sprite"));
}

TEST_F(SpriteLibraryTest, AGameLoaderReplacesTheManifest) {
    engine::SpriteLibrary& library = runtime->GetService<engine::SpriteLibrary>();
    auto round = engine::Sprite::Import(testsupport::ShippedAssets() / "ui" / "button_round.svg");
    // The loader answers null for an address it does not know, and the library has to turn that
    // into an AssetError.
    library.SetLoader([round](const std::string& address) { return address == "icon" ? round : nullptr; });
    EXPECT_EQ(library.Load("icon"), round);
    // The manifest knows this address, as an earlier test shows, so the throw proves that the
    // library does not fall back to it once a loader is set.
    EXPECT_THROW(library.Load("ui_button_round"), engine::AssetError);
}

} // namespace
