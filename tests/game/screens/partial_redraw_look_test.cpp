#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/frame/headless_backend.h"
#include "engine/render/screen.h"
#include "tests/game/screens/home_fixture.h"

namespace {

constexpr int ShotWidth = 540;
constexpr int ShotHeight = 960;

struct Difference {
    int offPixels = 0;   // pixels that differ at all
    int largestStep = 0; // the largest channel difference
};

Difference Compare(const SDL_Surface& a, const SDL_Surface& b) {
    Difference d;
    for (int y = 0; y < a.h; ++y) {
        const auto* rowA = reinterpret_cast<const std::uint8_t*>(a.pixels) + static_cast<std::ptrdiff_t>(y) * a.pitch;
        const auto* rowB = reinterpret_cast<const std::uint8_t*>(b.pixels) + static_cast<std::ptrdiff_t>(y) * b.pitch;
        for (int x = 0; x < a.w; ++x) {
            int step = 0;
            for (int c = 0; c < 3; ++c) {
                step = std::max(step, std::abs(int{rowA[x * 4 + c]} - int{rowB[x * 4 + c]}));
            }
            if (step > 0) {
                ++d.offPixels;
                d.largestStep = std::max(d.largestStep, step);
            }
        }
    }
    return d;
}

// The home screen drawn twice every frame: once by redrawing only what
// changed over the surface of the frame before, as the window does, once
// whole. The player must see the same picture either way, pixel for pixel:
// an area grows over any resampled draw it would cut. Tolerated: a channel
// one level off where a clip cuts a blended copy, as SDL's blending rounds
// by one differently in its wide and its one-pixel loops, and the clip moves
// the pixels from one loop to the other.
constexpr int MaxChannelStep = 1;
class PartialRedrawLookTest : public hometest::HomeScreenTest {
protected:
    PartialRedrawLookTest() : partial(Options(engine::HeadlessDraw::EveryFrame)), whole(Options()) {
        runtime->GetService<engine::Screen>().SetSize(ShotWidth, ShotHeight);
    }

    static engine::HeadlessOptions Options(engine::HeadlessDraw draw = engine::HeadlessDraw::ScreenshotFramesOnly) {
        engine::HeadlessOptions options;
        options.width = ShotWidth;
        options.height = ShotHeight;
        options.draw = draw;
        return options;
    }

    // Runs `frames` frames, drawing each both ways and comparing them.
    void RunCompared(int frames, const std::string& what) {
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            partial.Draw(*runtime);
            kinds[static_cast<int>(partial.LastUpdate().kind)]++;
            const Difference d = Compare(partial.Surface(), whole.Capture(*runtime));
            ASSERT_LE(d.largestStep, MaxChannelStep) << what << ", frame " << i << ": " << d.offPixels << " pixels";
        }
    }

    engine::HeadlessBackend partial;
    engine::HeadlessBackend whole;
    int kinds[3] = {}; // frames that drew nothing, areas, everything
};

TEST_F(PartialRedrawLookTest, AStillHomeScreenDrawsNothingAfterItsFirstFrame) {
    OpenHome(3, 0);
    RunCompared(3, "opening");
    kinds[0] = kinds[1] = kinds[2] = 0;
    RunCompared(30, "still");
    EXPECT_EQ(kinds[0], 30) << "areas " << kinds[1] << ", whole " << kinds[2];
}

TEST_F(PartialRedrawLookTest, ChangingPointsPulsingGlowTapsPanelsAndPagesLookAsAWholeRedraw) {
    BuildData::Instance().buildMap.Item(1).level = 3;
    BuildData::Instance().buildMap.Item(2).level = 2;
    OpenHome(12, 0);
    RunCompared(10, "opening, the points rising");
    // Enough for the breakthrough: the mark pulses.
    PlayerData::Instance().xiuwei = Player::UpgradeNeedXiuwei();
    Home().UpdateView();
    RunCompared(40, "the mark pulsing");
    for (int i = 0; i < 4; ++i) {
        Input().QueueTap(FigurePoint());
        Input().QueueIdle(3);
    }
    RunCompared(40, "taps and their rising texts");
    Click("Btn_OpenRealmPanel");
    RunCompared(15, "the realm panel");
    Click("RealmPanel/Window/Btn_CloseRealmPanel");
    RunCompared(15, "the realm panel closed");
    Click("Btn_Break");
    RunCompared(30, "a breakthrough");
    EXPECT_GT(kinds[1], 0) << "some frames changed only a part of the screen";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

} // namespace
