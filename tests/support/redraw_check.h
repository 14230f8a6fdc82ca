#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/frame/headless_backend.h"
#include "engine/runtime.h"

namespace testsupport {

// Draws a runtime's frames twice: once redrawing only what changed over the
// surface of the frame before, as the window does, once whole. The player
// must see the same picture either way. Tolerated: a channel one level off
// where a clip cuts a blended copy, as SDL's blending rounds by one
// differently in its wide and its one-pixel loops, and the clip moves pixels
// from one loop to the other.
class RedrawCheck {
public:
    static constexpr int MaxChannelStep = 1;

    struct Difference {
        int offPixels = 0;   // pixels that differ at all
        int largestStep = 0; // the largest channel difference
    };

    explicit RedrawCheck(int width = 540, int height = 960)
        : m_partial(Options(width, height, engine::HeadlessDraw::EveryFrame)),
          m_whole(Options(width, height, engine::HeadlessDraw::ScreenshotFramesOnly)) {}

    // Draws the frame as it stands both ways and compares them.
    Difference DrawAndCompare(engine::Runtime& runtime) {
        m_partial.Draw(runtime);
        ++m_kinds[static_cast<int>(m_partial.LastUpdate().kind)];
        m_keptUsed += m_partial.LastUpdate().keptUsed;
        m_keptMade += m_partial.LastUpdate().keptMade;
        return Compare(m_partial.Surface(), m_whole.Capture(runtime));
    }
    // Frames drawn so far that drew nothing, some areas, everything.
    int Frames(engine::FrameUpdate::Kind kind) const { return m_kinds[static_cast<int>(kind)]; }
    // Areas drawn so far over pixels kept beneath what changed, and kept anew.
    int KeptUsed() const { return m_keptUsed; }
    int KeptMade() const { return m_keptMade; }
    void ResetCounts() {
        m_kinds[0] = m_kinds[1] = m_kinds[2] = 0;
        m_keptUsed = m_keptMade = 0;
    }

    static Difference Compare(const SDL_Surface& a, const SDL_Surface& b) {
        Difference d;
        for (int y = 0; y < a.h; ++y) {
            const auto* rowA = static_cast<const std::uint8_t*>(a.pixels) + static_cast<std::ptrdiff_t>(y) * a.pitch;
            const auto* rowB = static_cast<const std::uint8_t*>(b.pixels) + static_cast<std::ptrdiff_t>(y) * b.pitch;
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

private:
    static engine::HeadlessOptions Options(int width, int height, engine::HeadlessDraw draw) {
        engine::HeadlessOptions options;
        options.width = width;
        options.height = height;
        options.draw = draw;
        return options;
    }

    engine::HeadlessBackend m_partial;
    engine::HeadlessBackend m_whole;
    int m_kinds[3] = {};
    int m_keptUsed = 0;
    int m_keptMade = 0;
};

} // namespace testsupport
