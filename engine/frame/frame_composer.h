#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class SceneManager;
class SdlRenderer;

// Changed: a frame equal to the one shown draws nothing, others draw their
// changed areas. WholeIfChanged: the same, but a changed frame is drawn
// whole (for targets that keep no pixels between frames). Everything: drawn
// whole whatever changed.
enum class Redraw { Changed, WholeIfChanged, Everything };

// What a composed frame changed on the target.
struct FrameUpdate {
    // Nothing: the target already shows this frame. Everything: it was drawn
    // whole. Areas: only `areas` were drawn anew.
    enum class Kind { Nothing, Areas, Everything };
    Kind kind = Kind::Nothing;
    std::vector<SDL_Rect> areas;
};

// Draws the frames of one target that keeps its pixels between frames (a
// surface): each frame is recorded, compared with the one the target shows,
// and only the rectangles whose drawing changed are drawn again, clipped.
// A frame equal to the last draws nothing. Draws that a later opaque one
// hides are never made.
class FrameComposer {
public:
    // More separate areas than this are drawn as their union.
    static constexpr std::size_t MaxAreas = 8;

    FrameUpdate Compose(SceneManager& scenes, SdlRenderer& target, Redraw redraw = Redraw::Changed);
    // The next frame is drawn whole (the target lost or changed its pixels).
    void Invalidate() { m_valid = false; }
    // How many commands the last frame had after hidden ones were dropped.
    std::size_t CommandCount() const { return m_shown.size(); }

private:
    std::vector<DrawCommand> m_shown;
    int m_width = 0;
    int m_height = 0;
    std::uint64_t m_rasterGeneration = 0;
    bool m_valid = false;
};

// The areas whose pixels differ between two recorded frames of the same
// size: the union of what each changed command touched before and after,
// as at most `maxAreas` rectangles. Commands equal in both frames at the
// start and the end are matched; in between, frames with as many commands
// are compared one by one, others count whole. An area grows over every
// command of `after` that it would cut but that is not cut exactly, so a
// redrawn area always looks as the whole frame drawn at once.
std::vector<SDL_Rect> ChangedAreas(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after,
                                   std::size_t maxAreas);

} // namespace engine
