/*
 * Redraws on a target only the rectangles where a new frame differs from the one shown. Compose
 * records the frame as a list of draw commands, compares it with m_shown and either stops, draws
 * all of it or hands the changed rectangles to DrawAreas. For each rectangle that tries pixels
 * kept earlier beneath the change (LayerFor), then keeping such pixels anew (DrawKeeping), then a
 * plain partial replay. The record of the shown frame, its commands, size and raster generation,
 * is replaced only after drawing, since the drawing steps still read the old values.
 */
#include "engine/frame/frame_composer.h"

#include <algorithm>

#include "engine/frame/frame_drawer.h"
#include "engine/render/sdl_renderer.h"

namespace engine {
namespace {

using namespace pixel_rect;

// Inclusive, so rectangles that only share an edge count too: x 0 with width 10 touches x 10.
bool Touch(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Adds `r`, merging every area it touches into one, until none touch.
void AddArea(std::vector<SDL_Rect>& areas, SDL_Rect r) {
    if (Empty(r)) {
        return;
    }
    bool merged = true;
    // Each merge makes r larger, so areas already passed may touch it now and the search starts
    // over. It ends because each merge removes one entry.
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            if (Touch(areas[i], r)) {
                r = Union(r, areas[i]);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    areas.push_back(r);
}

// The commands equal at the start and at the end of both frames.
struct Matched {
    std::size_t head = 0;
    std::size_t tail = 0;
};

Matched Match(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after) {
    Matched m;
    while (m.head < before.size() && m.head < after.size() && before[m.head].SameDrawing(after[m.head])) {
        ++m.head;
    }
    // The tail stops where the head ended, so no command is counted twice: for A A against A A A,
    // head is 2 and tail 0, which leaves the third A as the new one.
    while (m.tail < before.size() - m.head && m.tail < after.size() - m.head &&
           before[before.size() - 1 - m.tail].SameDrawing(after[after.size() - 1 - m.tail])) {
        ++m.tail;
    }
    return m;
}

// `r` grown over every resampled draw it would cut, until it cuts none.
SDL_Rect GrownOverResampled(SDL_Rect r, const std::vector<DrawCommand>& commands) {
    // Growing over one draw may make the rectangle cut another that was checked before, hence the
    // passes until nothing grows.
    for (bool grew = true; grew;) {
        grew = false;
        for (const DrawCommand& command : commands) {
            if (!command.exact && !Empty(Intersect(r, command.bounds)) && !Contains(r, command.bounds)) {
                r = Union(r, command.bounds);
                grew = true;
            }
        }
    }
    return r;
}

// Room a kept place is given around an animation that outgrew it.
constexpr int KeptMargin = 16;

long long Pixels(const SDL_Rect& r) {
    // Widened before multiplying: 50000 by 50000 does not fit a 32-bit int.
    return static_cast<long long>(r.w) * r.h;
}

} // namespace

std::vector<bool> ChangedCommands(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after) {
    const auto [head, tail] = Match(before, after);
    std::vector<bool> changed(after.size(), false);
    // With equal counts, commands at the same index are compared. Otherwise the whole middle
    // counts as changed: A B C against A X B C gives head 1 and tail 2, so only X.
    const bool pairwise = before.size() == after.size();
    for (std::size_t i = head; i < after.size() - tail; ++i) {
        changed[i] = !pairwise || !before[i].SameDrawing(after[i]);
    }
    return changed;
}

std::vector<SDL_Rect> ChangedAreas(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after,
                                   std::size_t maxAreas) {
    const auto [head, tail] = Match(before, after);
    std::vector<SDL_Rect> areas;
    const std::size_t oldEnd = before.size() - tail;
    const std::size_t newEnd = after.size() - tail;
    if (oldEnd - head == newEnd - head) {
        for (std::size_t i = head; i < oldEnd; ++i) {
            if (!before[i].SameDrawing(after[i])) {
                // Both places matter: the old one has to lose the former drawing, the new one has
                // to receive the present one.
                AddArea(areas, before[i].bounds);
                AddArea(areas, after[i].bounds);
            }
        }
    } else {
        for (std::size_t i = head; i < oldEnd; ++i) {
            AddArea(areas, before[i].bounds);
        }
        for (std::size_t i = head; i < newEnd; ++i) {
            AddArea(areas, after[i].bounds);
        }
    }
    // Grown over resampled draws they would cut, until none is cut.
    for (bool grew = true; grew && !areas.empty();) {
        grew = false;
        for (const DrawCommand& command : after) {
            if (command.exact) {
                continue;
            }
            for (const SDL_Rect& r : areas) {
                if (!Empty(Intersect(r, command.bounds)) && !Contains(r, command.bounds)) {
                    // The area r overlaps these bounds, so AddArea merges the two. That erases
                    // from areas and leaves r dangling, hence the break right after.
                    AddArea(areas, command.bounds);
                    grew = true;
                    break;
                }
            }
        }
    }
    if (areas.size() > maxAreas) {
        SDL_Rect all{};
        for (const SDL_Rect& r : areas) {
            all = Union(all, r);
        }
        areas.assign(1, all);
    }
    return areas;
}

template <typename Pick> void FrameComposer::DropLayers(SdlRenderer& target, Pick drop) {
    // The test runs once per layer, so the target is told just once to forget the pixels of a
    // dropped one.
    std::erase_if(m_layers, [&](const KeptLayer& layer) {
        if (!drop(layer)) {
            return false;
        }
        target.ForgetPixels(layer.pixels);
        return true;
    });
}

FrameUpdate FrameComposer::Compose(SceneManager& scenes, SdlRenderer& target, Redraw redraw) {
    ++m_frame;
    DrawList list(target);
    FrameDrawer::Draw(scenes, list);
    list.DropHidden();
    const int width = target.OutputWidth();
    const int height = target.OutputHeight();
    FrameUpdate update;
    // A sprite drawn from new rasters changes pixels the lists do not tell.
    const bool whole = redraw == Redraw::Everything || !m_valid || width != m_width || height != m_height ||
                       target.RasterGeneration() != m_rasterGeneration;
    if (width != m_width || height != m_height || target.RasterGeneration() != m_rasterGeneration) {
        DropLayers(target, [](const KeptLayer&) { return true; }); // kept at another size or from other rasters
    }
    // A layer last used in frame 10 still stands in frame 100 and goes in frame 101.
    DropLayers(target, [this](const KeptLayer& layer) { return m_frame - layer.lastUsed > KeptLayerFrames; });
    if (!whole) {
        update.areas = ChangedAreas(m_shown, list.Commands(), MaxAreas);
        long long area = 0;
        for (const SDL_Rect& r : update.areas) {
            area += Pixels(r);
        }
        // The stored size and raster generation already match, so they can stay. Clearing
        // m_lastAreas ends a run of changes: the next change counts as a first one.
        if (update.areas.empty()) {
            m_lastAreas.clear();
            return update; // the target already shows this frame
        }
        update.kind = FrameUpdate::Kind::Areas;
        // Drawing most of the screen piecewise costs more than drawing it once.
        if (redraw == Redraw::WholeIfChanged || area * 4 > static_cast<long long>(width) * height * 3) {
            // The limit is three quarters: on 1000 by 1000 pixels, areas of more than 750000
            // pixels in all.
            update.kind = FrameUpdate::Kind::Everything;
            update.areas.clear();
        }
    } else {
        update.kind = FrameUpdate::Kind::Everything;
    }
    if (update.kind == FrameUpdate::Kind::Everything) {
        list.Replay(nullptr);
        update.areas.assign(1, SDL_Rect{0, 0, width, height});
        m_lastAreas.clear();
    } else {
        const SDL_Rect screen{0, 0, width, height};
        for (SDL_Rect& r : update.areas) {
            r = Intersect(r, screen);
        }
        // Must precede TakeCommands, as it still needs the old m_shown. DrawAreas may enlarge the
        // areas, and m_lastAreas then holds the enlarged ones.
        DrawAreas(list, ChangedCommands(m_shown, list.Commands()), target, update);
        m_lastAreas = update.areas;
    }
    m_shown = list.TakeCommands();
    m_width = width;
    m_height = height;
    m_rasterGeneration = target.RasterGeneration();
    m_valid = true;
    return update;
}

void FrameComposer::DrawAreas(const DrawList& list, const std::vector<bool>& changed, SdlRenderer& target,
                              FrameUpdate& update) {
    const std::vector<DrawCommand>& commands = list.Commands();
    for (SDL_Rect& area : update.areas) {
        std::size_t from = 0;
        if (KeptLayer* layer = LayerFor(area, commands, from)) {
            // The same place in the layer's own coordinates: an area at x 120 in a layer at x 100
            // starts at 20.
            const SDL_Rect part{area.x - layer->rect.x, area.y - layer->rect.y, area.w, area.h};
            if (target.PutPixels(layer->pixels, part, area)) {
                list.ReplayPart(area, from, commands.size());
                layer->lastUsed = m_frame;
                ++update.keptUsed;
                continue;
            }
            const std::uint64_t gone = layer->pixels; // kept by a target that is no more
            DropLayers(target, [gone](const KeptLayer& kept) { return kept.pixels == gone; });
        }
        // Keeping pixels pays only if the place changes again, so an area that meets none of the
        // last frame's is drawn plainly.
        const bool again = std::any_of(m_lastAreas.begin(), m_lastAreas.end(),
                                       [&](const SDL_Rect& last) { return !Empty(Intersect(last, area)); });
        if (again && DrawKeeping(area, list, changed, target)) {
            ++update.keptMade;
            continue;
        }
        list.ReplayPart(area, 0, commands.size());
    }
    target.EndFrame();
}

FrameComposer::KeptLayer* FrameComposer::LayerFor(const SDL_Rect& area, const std::vector<DrawCommand>& commands,
                                                  std::size_t& from) {
    for (KeptLayer& layer : m_layers) {
        if (!Contains(layer.rect, area)) {
            continue;
        }
        // What touches the layer must begin with what was beneath when kept.
        std::size_t matched = 0;
        std::size_t i = 0;
        // Commands outside the layer cannot affect its pixels and are skipped. If under holds two
        // commands and those at 0 and 3 match them, from becomes 4, where drawing over the kept
        // pixels starts.
        for (; i < commands.size() && matched < layer.under.size(); ++i) {
            if (Empty(Intersect(commands[i].bounds, layer.rect))) {
                continue;
            }
            if (!commands[i].SameDrawing(layer.under[matched])) {
                break;
            }
            ++matched;
        }
        if (matched == layer.under.size()) {
            from = i;
            return &layer;
        }
    }
    return nullptr;
}

bool FrameComposer::DrawKeeping(SDL_Rect& area, const DrawList& list, const std::vector<bool>& changed,
                                SdlRenderer& target) {
    const std::vector<DrawCommand>& commands = list.Commands();
    // An animation's later frames reach where its first did not: the layers
    // it overlaps are taken in, so that the kept place settles to all of it.
    // A margin, where it outgrew one, spares keeping it anew every frame.
    SDL_Rect rect = area;
    bool outgrown = false;
    for (const KeptLayer& layer : m_layers) {
        if (!Empty(Intersect(layer.rect, rect))) {
            rect = Union(rect, layer.rect);
            outgrown = true;
        }
    }
    if (outgrown) {
        rect = {rect.x - KeptMargin, rect.y - KeptMargin, rect.w + 2 * KeptMargin, rect.h + 2 * KeptMargin};
    }
    // m_width and m_height are still those of the last frame, which is right here: areas are drawn
    // only when the size has not changed.
    rect = Intersect(GrownOverResampled(rect, commands), {0, 0, m_width, m_height});
    // Kept pixels are worth their memory and their copy only for a part.
    if (Empty(rect) || Pixels(rect) * 3 > static_cast<long long>(m_width) * m_height) {
        return false;
    }
    std::size_t first = 0;
    // Finds the lowest changed command within rect; what lies before it there is what may be kept.
    while (first < commands.size() && !(changed[first] && !Empty(Intersect(commands[first].bounds, rect)))) {
        ++first;
    }
    KeptLayer layer;
    layer.rect = rect;
    for (std::size_t i = 0; i < first && i < commands.size(); ++i) {
        if (!Empty(Intersect(commands[i].bounds, rect))) {
            layer.under.push_back(commands[i]);
        }
    }
    // area is still untouched at this point, so the caller can fall back to the plain replay.
    if (first >= commands.size() || layer.under.empty()) {
        return false; // nothing changed drawn here, or nothing beneath it
    }
    list.ReplayPart(rect, 0, first);
    // Has to sit between the two replays: rect then shows just what lies beneath the first changed
    // command.
    layer.pixels = target.KeepPixels(rect);
    list.ReplayPart(rect, first, commands.size());
    area = rect;
    // No pixels were kept, yet rect is fully drawn, so the caller need not draw it again.
    if (layer.pixels == 0) {
        return true;
    }
    // The new layer takes the place of those it overlaps, so kept layers never overlap each other.
    DropLayers(target, [&](const KeptLayer& kept) { return !Empty(Intersect(kept.rect, rect)); });
    layer.lastUsed = m_frame;
    m_layers.push_back(std::move(layer));
    // One layer is added at a time, so dropping one is enough. Its handle is copied first, since
    // erasing shifts the elements.
    if (m_layers.size() > MaxKeptLayers) {
        const auto oldest =
            std::min_element(m_layers.begin(), m_layers.end(),
                             [](const KeptLayer& a, const KeptLayer& b) { return a.lastUsed < b.lastUsed; });
        const std::uint64_t gone = oldest->pixels;
        DropLayers(target, [gone](const KeptLayer& kept) { return kept.pixels == gone; });
    }
    return true;
}

} // namespace engine
