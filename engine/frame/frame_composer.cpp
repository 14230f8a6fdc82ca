#include "engine/frame/frame_composer.h"

#include "engine/frame/frame_drawer.h"
#include "engine/render/sdl_renderer.h"

namespace engine {
namespace {

using namespace pixel_rect;

bool Touch(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Adds `r`, merging every area it touches into one, until none touch.
void AddArea(std::vector<SDL_Rect>& areas, SDL_Rect r) {
    if (Empty(r)) {
        return;
    }
    bool merged = true;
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

} // namespace

std::vector<SDL_Rect> ChangedAreas(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after,
                                   std::size_t maxAreas) {
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head].SameDrawing(after[head])) {
        ++head;
    }
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail].SameDrawing(after[after.size() - 1 - tail])) {
        ++tail;
    }
    std::vector<SDL_Rect> areas;
    const std::size_t oldEnd = before.size() - tail;
    const std::size_t newEnd = after.size() - tail;
    if (oldEnd - head == newEnd - head) {
        for (std::size_t i = head; i < oldEnd; ++i) {
            if (!before[i].SameDrawing(after[i])) {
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

FrameUpdate FrameComposer::Compose(SceneManager& scenes, SdlRenderer& target, Redraw redraw) {
    DrawList list(target);
    FrameDrawer::Draw(scenes, list);
    list.DropHidden();
    const int width = target.OutputWidth();
    const int height = target.OutputHeight();
    FrameUpdate update;
    // A sprite drawn from new rasters changes pixels the lists do not tell.
    const bool whole = redraw == Redraw::Everything || !m_valid || width != m_width || height != m_height ||
                       target.RasterGeneration() != m_rasterGeneration;
    if (!whole) {
        update.areas = ChangedAreas(m_shown, list.Commands(), MaxAreas);
        long long area = 0;
        for (const SDL_Rect& r : update.areas) {
            area += static_cast<long long>(r.w) * r.h;
        }
        if (update.areas.empty()) {
            return update; // the target already shows this frame
        }
        update.kind = FrameUpdate::Kind::Areas;
        // Drawing most of the screen piecewise costs more than drawing it once.
        if (redraw == Redraw::WholeIfChanged || area * 4 > static_cast<long long>(width) * height * 3) {
            update.kind = FrameUpdate::Kind::Everything;
            update.areas.clear();
        }
    } else {
        update.kind = FrameUpdate::Kind::Everything;
    }
    if (update.kind == FrameUpdate::Kind::Everything) {
        list.Replay(nullptr);
        update.areas.assign(1, SDL_Rect{0, 0, width, height});
    } else {
        const SDL_Rect screen{0, 0, width, height};
        for (SDL_Rect& r : update.areas) {
            r = Intersect(r, screen);
        }
        list.Replay(&update.areas);
    }
    m_shown = list.TakeCommands();
    m_width = width;
    m_height = height;
    m_rasterGeneration = target.RasterGeneration();
    m_valid = true;
    return update;
}

} // namespace engine
