#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/frame/headless_backend.h"
#include "engine/render/screen.h"
#include "engine/render/viewport.h"
#include "engine/runtime.h"
#include "tests/support/artifact_dir.h"
#include "tests/support/text_lines.h"

namespace testsupport {

// Screenshots of a runtime drawn as a player's 720×1280 phone shows it,
// kept in the artefact folder for a person to judge, and read back pixel by
// pixel for the test to judge.
class Screenshots {
public:
    static constexpr int Width = 720;
    static constexpr int Height = 1280;

    explicit Screenshots(engine::Runtime& runtime) : m_runtime(&runtime), m_headless(Options()) {
        runtime.GetService<engine::Screen>().SetSize(Width, Height);
    }

    void Shoot(const std::string& name) {
        const std::filesystem::path file = ArtifactDir() / name;
        std::filesystem::remove(file);
        ASSERT_TRUE(m_headless.SaveScreenshot(*m_runtime, file)) << file;
        EXPECT_TRUE(std::filesystem::exists(file));
        ExpectTextsFit(name);
    }
    // Every text shown keeps its lines inside its rectangle, with no
    // character wrapped onto a line of its own, on small to large phones.
    void ExpectTextsFit(const std::string& shot) {
        for (const std::string& fault : ShownTextsThatDoNotFit(m_fonts, m_runtime->GetScenes())) {
            ADD_FAILURE() << shot << ": " << fault;
        }
    }
    // The colour at a canvas point (centre origin, Y up) of the last shot.
    engine::Color PixelAt(engine::Vec2 canvasPoint) {
        return PixelAtScreen(engine::Viewport::Fit(Width, Height).ToScreen(canvasPoint));
    }
    engine::Color PixelAtScreen(engine::Vec2 screen) {
        return engine::HeadlessBackend::ReadPixel(m_headless.Surface(), static_cast<int>(screen.x),
                                                  static_cast<int>(screen.y));
    }
    engine::Viewport GetViewport() const { return engine::Viewport::Fit(Width, Height); }
    // The last shot, for counting its pixels.
    const SDL_Surface& Surface() { return m_headless.Surface(); }

private:
    static engine::HeadlessOptions Options() {
        engine::HeadlessOptions options;
        options.width = Width;
        options.height = Height;
        return options;
    }

    engine::Runtime* m_runtime;
    engine::HeadlessBackend m_headless;
    engine::FontLibrary m_fonts;
};

} // namespace testsupport
