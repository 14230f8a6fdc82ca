#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_error.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_library.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

std::string ErrorOf(const std::filesystem::path& file) {
    try {
        engine::Sprite::Import(file);
    } catch (const engine::AssetError& e) {
        return e.what();
    }
    return "";
}

TEST(SpriteTest, AnSvgHasItsDeclaredSizeAndRasterisesAtAnyScale) {
    auto sprite = engine::Sprite::Import("assets/ui/button_jade.svg");
    EXPECT_TRUE(sprite->IsVector());
    EXPECT_EQ(sprite->Width(), 400);
    EXPECT_EQ(sprite->Height(), 128);
    engine::SurfacePtr half = sprite->Rasterize(0.5f);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->w, 200);
    EXPECT_EQ(half->h, 64);
    EXPECT_EQ(half->format->format, SDL_PIXELFORMAT_ARGB8888);
}

TEST(SpriteTest, EveryUiSpriteOfTheManifestLoads) {
    for (const char* file : {"bg_home.svg", "panel_tribulation.svg", "panel_message.svg", "button_jade.svg",
                             "button_round.svg", "bar_track.svg", "bar_fill.svg", "plaque_title.svg"}) {
        SCOPED_TRACE(file);
        auto sprite = engine::Sprite::Import(std::filesystem::path("assets/ui") / file);
        EXPECT_GT(sprite->Width(), 0);
    }
}

TEST(SpriteTest, UnreadableOrUndecodableFilesAreErrorsNamingTheFile) {
    EXPECT_NE(ErrorOf("/nonexistent/sprite.png").find("/nonexistent/sprite.png"), std::string::npos);
    const std::filesystem::path junk = std::filesystem::path(uitest::ArtifactDir()) / "junk.png";
    std::ofstream(junk) << "not an image";
    EXPECT_NE(ErrorOf(junk).find(junk.string()), std::string::npos);
}

class SpriteLibraryTest : public uitest::UiTest {};

TEST_F(SpriteLibraryTest, AddressesComeFromTheManifestAndStayLoaded) {
    engine::SpriteLibrary& library = runtime->GetService<engine::SpriteLibrary>();
    auto first = library.Load("ui_button_round");
    EXPECT_EQ(first->Width(), 160);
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
    image.SetSpriteAddress("ui_no_such_sprite");
    EXPECT_FALSE(image.GetSprite());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UIRoot/Img_Icon"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ui_no_such_sprite"));
}

TEST_F(SpriteLibraryTest, AGameLoaderReplacesTheManifest) {
    engine::SpriteLibrary& library = runtime->GetService<engine::SpriteLibrary>();
    auto round = engine::Sprite::Import("assets/ui/button_round.svg");
    library.SetLoader([round](const std::string& address) { return address == "icon" ? round : nullptr; });
    EXPECT_EQ(library.Load("icon"), round);
    EXPECT_THROW(library.Load("ui_button_round"), engine::AssetError);
}

} // namespace
