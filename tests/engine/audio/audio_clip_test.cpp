/*
 * Imports clips from generated and shipped sound files and checks their names, lengths and failure
 * messages. The good files must give the right length within a small tolerance, and each bad file
 * must throw an AssetError whose text holds the full path. The sounds come from a temporary
 * folder, except the long Ogg track, which is a shipped asset.
 */
#include "engine/audio/audio_clip.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_error.h"
#include "tests/engine/audio/test_sounds.h"

namespace {

using engine::AudioClip;

TEST(AudioClipTest, ImportsWavAndOggWithTheirLengths) {
    testsupport::TempSounds sounds;
    auto clip = AudioClip::Import(sounds.Wav("beep.wav", 0.5));
    EXPECT_EQ(clip->Name(), "beep");
    EXPECT_NEAR(clip->Length(), 0.5, 0.002);
    EXPECT_EQ(AudioClip::Kind, "audio");

    auto bgm = AudioClip::Import(testsupport::ShippedAssets() / "audio" / "bgm.ogg");
    EXPECT_NEAR(bgm->Length(), 24.0, 0.05);
}

TEST(AudioClipTest, FailuresNameTheFile) {
    testsupport::TempSounds sounds;
    struct Case {
        std::filesystem::path file;
        std::string problem;
    };
    // An empty problem matches whatever the message says, because find("") returns 0; for the two
    // broken files only the path is checked.
    const Case cases[] = {
        {sounds.folder / "absent.wav", "no such file"},
        {sounds.Write("notes.mp3", "ID3"), "unsupported format '.mp3'"},
        {sounds.Write("broken.wav", "RIFF....garbage"), ""},
        {sounds.Write("broken.ogg", "not a vorbis stream at all"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        try {
            AudioClip::Import(c.file);
            ADD_FAILURE() << "imported";
        } catch (const engine::AssetError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
}

} // namespace
