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
    // Of `areas`, how many were drawn over pixels kept from an earlier frame
    // beneath what changes there, and how many such pixels were kept anew.
    int keptUsed = 0;
    int keptMade = 0;
};

// Draws the frames of one target that keeps its pixels between frames (a
// surface): each frame is recorded, compared with the one the target shows,
// and only the rectangles whose drawing changed are drawn again, clipped.
// A frame equal to the last draws nothing. Draws that a later opaque one
// hides are never made. Where a draw changes frame after frame in one place
// (a pulsing glow, counting points), the pixels of what lies beneath it
// there are kept while that stays the same: its frames put them back and
// draw only the changing draw and what lies over it.
class FrameComposer {
public:
    // More separate areas than this are drawn as their union.
    static constexpr std::size_t MaxAreas = 8;
    // Places whose pixels beneath a change are kept at once, and how many
    // frames one is kept unused.
    static constexpr std::size_t MaxKeptLayers = 4;
    static constexpr std::int64_t KeptLayerFrames = 90;

    FrameUpdate Compose(SceneManager& scenes, SdlRenderer& target, Redraw redraw = Redraw::Changed);
    // The next frame is drawn whole (the target lost or changed its pixels).
    // Kept pixels stay: they hold what was drawn, not what is shown; a
    // target made anew keeps none of them, and they are drawn anew.
    void Invalidate() { m_valid = false; }
    // How many commands the last frame had after hidden ones were dropped.
    std::size_t CommandCount() const { return m_shown.size(); }

private:
    // The pixels of `under` drawn within `rect`: the commands touching it
    // beneath the first one that changed there when they were kept.
    struct KeptLayer {
        SDL_Rect rect{};
        std::vector<DrawCommand> under;
        std::uint64_t pixels = 0; // kept by the target
        std::int64_t lastUsed = 0;
    };

    // Draws the changed areas of `list`, over kept pixels where it can.
    void DrawAreas(const DrawList& list, const std::vector<bool>& changed, SdlRenderer& target, FrameUpdate& update);
    // The kept layer from which `area` can be drawn, and the first command
    // to draw over it; null when there is none.
    KeptLayer* LayerFor(const SDL_Rect& area, const std::vector<DrawCommand>& commands, std::size_t& from);
    // Draws `area` (grown as needed) whole, keeping the pixels beneath its
    // first changed command; false (nothing drawn) where that is not worth it.
    // Forgets the layers `drop` picks, and their pixels on the target.
    template <typename Pick> void DropLayers(SdlRenderer& target, Pick drop);
    bool DrawKeeping(SDL_Rect& area, const DrawList& list, const std::vector<bool>& changed, SdlRenderer& target);

    std::vector<DrawCommand> m_shown;
    std::vector<KeptLayer> m_layers;
    // The areas the last frame drew: a change in the same place again is
    // taken for one that goes on.
    std::vector<SDL_Rect> m_lastAreas;
    std::int64_t m_frame = 0;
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
// Which commands of `after` changed from `before`, matched as above.
std::vector<bool> ChangedCommands(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after);

} // namespace engine
