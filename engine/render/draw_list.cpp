/*
 * Records a frame's drawing calls as commands and later replays them into the target renderer,
 * whole or cut to pixel areas. Each drawing method adds a command with the current clip, then
 * estimates the pixels it may touch and those it surely paints opaque. DropHidden compares the two
 * to discard covered commands, and replay uses the first to skip commands outside an area. The
 * list keeps a plain pointer to the target, which must outlive it.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/render/sdl_renderer.h"

namespace engine {

namespace pixel_rect {

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

// Rectangles that are apart or share only an edge give a zero width or height, never a negative
// one, so Empty recognises the result.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// An empty rectangle is ignored, so its position cannot stretch the result.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    if (Empty(a)) {
        return b;
    }
    if (Empty(b)) {
        return a;
    }
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w);
    const int y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return !Empty(outer) && inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

namespace {

enum class Rounding { Outwards, Inwards };

// With x 1.5 and width 3 the right edge is 4.5: outwards gives pixels 1 to 5, inwards 2 to 4. A
// sliver that holds no whole pixel, such as 1.2 to 1.7, comes out inwards with width 0.
SDL_Rect Rounded(const RectF& r, Rounding rounding) {
    // Infinite and NaN values are turned away here because converting them to int is undefined.
    if (r.Empty() || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h)) {
        return {};
    }
    // Far beyond any screen: keeps the sums below in range.
    constexpr float Far = 1 << 24;
    const bool out = rounding == Rounding::Outwards;
    auto low = [out](float v) { return static_cast<int>(out ? std::floor(v) : std::ceil(v)); };
    auto high = [out](float v) { return static_cast<int>(out ? std::ceil(v) : std::floor(v)); };
    const int x0 = low(std::clamp(r.x, -Far, Far));
    const int y0 = low(std::clamp(r.y, -Far, Far));
    const int x1 = high(std::clamp(r.x + r.w, -Far, Far));
    const int y1 = high(std::clamp(r.y + r.h, -Far, Far));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace

SDL_Rect Outer(const RectF& r) {
    return Rounded(r, Rounding::Outwards);
}

SDL_Rect Inner(const RectF& r) {
    return Rounded(r, Rounding::Inwards);
}

} // namespace pixel_rect

namespace {

using namespace pixel_rect;

// A negative amount shrinks, stopping at size 0. An empty rectangle is returned as it is, so
// growing never makes pixels out of nothing.
SDL_Rect Grown(const SDL_Rect& r, int by) {
    if (Empty(r)) {
        return r;
    }
    return {r.x - by, r.y - by, std::max(0, r.w + 2 * by), std::max(0, r.h + 2 * by)};
}

// The screen-aligned box of a rectangle turned `degrees` around its centre.
RectF TurnedBox(const RectF& r, float degrees) {
    // Whole turns keep the exact rectangle, free of rounding from the sine and cosine.
    if (std::fmod(degrees, 360.0f) == 0) {
        return r;
    }
    const double radians = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
    const auto c = static_cast<float>(std::abs(std::cos(radians)));
    const auto s = static_cast<float>(std::abs(std::sin(radians)));
    // Absolute values make this hold in every quadrant: a 100 by 20 rectangle turned 90 degrees
    // gets a box of 20 by 100.
    const float w = r.w * c + r.h * s;
    const float h = r.w * s + r.h * c;
    const Vec2 centre = r.Centre();
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

bool SameHow(const SpriteDraw& a, const SpriteDraw& b) {
    return a.tint == b.tint && a.slice == b.slice && a.sliceScale == b.sliceScale && a.rotation == b.rotation &&
           a.flip == b.flip;
}

} // namespace

// The clip rectangle counts only when clipping is on. The derived bounds, cover and exact flag are
// not compared.
bool DrawCommand::SameDrawing(const DrawCommand& o) const {
    return kind == o.kind && rect == o.rect && color == o.color && radius == o.radius && sprite == o.sprite &&
           SameHow(how, o.how) && text == o.text && style == o.style && vertical == o.vertical && alpha == o.alpha &&
           clipped == o.clipped && (!clipped || clip == o.clip);
}

DrawList::DrawList(SdlRenderer& target)
    : m_target(&target), m_width(target.OutputWidth()), m_height(target.OutputHeight()) {
    // Measuring texts and sprites is the frame's first use of the rasters.
    m_target->StartFrame();
}

// The returned reference points into m_commands and lasts only until the next command is added or
// this one is removed.
DrawCommand& DrawList::Add(DrawCommand::Kind kind, const RectF& rect) {
    DrawCommand& command = m_commands.emplace_back();
    command.kind = kind;
    command.rect = rect;
    if (!m_clips.empty()) {
        command.clipped = true;
        command.clip = m_clips.back();
    }
    return command;
}

// Call this last when recording: it removes the newest command if no pixel is left, and the
// caller's reference is then dangling.
void DrawList::Finish(DrawCommand& command, const SDL_Rect& touched, const SDL_Rect& painted) {
    SDL_Rect limit{0, 0, m_width, m_height};
    if (command.clipped) {
        limit = Intersect(limit, Outer(command.clip));
    }
    command.bounds = Intersect(touched, limit);
    command.cover = Intersect(painted, limit);
    if (Empty(command.bounds)) {
        m_commands.pop_back(); // draws nothing anywhere
    }
}

void DrawList::BeginFrame(Color clear) {
    // Clips go first, or Add would cut the background to a leftover one.
    m_clips.clear();
    m_commands.clear();
    // Forced opaque because the fill claims the whole output as its cover.
    clear.a = 1;
    const RectF all{0, 0, static_cast<float>(m_width), static_cast<float>(m_height)};
    DrawCommand& command = Add(DrawCommand::Kind::Fill, all);
    command.color = clear;
    Finish(command, Outer(all), Outer(all));
}

void DrawList::FillRect(const RectF& rect, Color color) {
    if (color.a <= 0 || rect.Empty()) {
        return;
    }
    DrawCommand& command = Add(DrawCommand::Kind::Fill, rect);
    command.color = color;
    // A pixel from the edges on every side: how SDL rounds a fractional
    // edge is its own affair.
    Finish(command, Grown(Outer(rect), 1), color.a >= 1 ? Grown(Inner(rect), -1) : SDL_Rect{});
}

void DrawList::FillRoundedRect(const RectF& rect, float radius, Color color) {
    if (color.a <= 0 || rect.Empty()) {
        return;
    }
    DrawCommand& command = Add(DrawCommand::Kind::RoundedFill, rect);
    command.color = color;
    command.radius = radius;
    // No cover is claimed, as the rounded corners leave part of the rectangle unpainted.
    Finish(command, Grown(Outer(rect), 1), {});
}

void DrawList::DrawSprite(const std::shared_ptr<Sprite>& sprite, const RectF& dst, const SpriteDraw& how) {
    if (!sprite || how.tint.a <= 0 || dst.Empty()) {
        return;
    }
    DrawCommand& command = Add(DrawCommand::Kind::Sprite, dst);
    command.sprite = sprite;
    command.how = how;
    // A turned sprite does not fill its destination rectangle, so only an upright one may claim
    // cover. The renderer is asked about opacity last, once rotation and tint allow it.
    const bool square = std::fmod(how.rotation, 360.0f) == 0;
    const bool opaque = square && how.tint.a >= 1 && m_target->PaintsOpaque(sprite, dst, how);
    command.exact = m_target->DrawsExact(sprite, dst, how);
    Finish(command, Grown(Outer(TurnedBox(dst, how.rotation)), 1), opaque ? Grown(Inner(dst), -1) : SDL_Rect{});
}

void DrawList::DrawText(std::string_view text, const TextStyle& style, const RectF& box, TextVerticalAlign vertical,
                        float alpha) {
    if (text.empty() || alpha <= 0) {
        return;
    }
    DrawCommand& command = Add(DrawCommand::Kind::Text, box);
    command.text = std::string(text);
    command.style = style;
    command.vertical = vertical;
    command.alpha = alpha;
    // The bounds come from the text as the target lays it out, not from the box. Glyphs leave
    // gaps, so there is no cover.
    Finish(command, Grown(m_target->TextBounds(text, style, box, vertical), 1), {});
}

void DrawList::PushClip(const RectF& rect) {
    // Each entry is already cut by those beneath it, so the top one alone describes the clip in
    // force and Add copies just that.
    m_clips.push_back(m_clips.empty() ? rect : m_clips.back().Intersect(rect));
}

void DrawList::PopClip() {
    if (!m_clips.empty()) {
        m_clips.pop_back();
    }
}

void DrawList::DropHidden() {
    // From the last command back: each is hidden when an opaque one drawn
    // after it covers all it touches.
    std::vector<SDL_Rect> covers;
    std::vector<bool> hidden(m_commands.size(), false);
    for (std::size_t i = m_commands.size(); i-- > 0;) {
        const DrawCommand& command = m_commands[i];
        // Going backwards, covers holds only rectangles drawn later. One of them must contain the
        // whole command: two that each hide half do not count.
        hidden[i] = std::any_of(covers.begin(), covers.end(),
                                [&](const SDL_Rect& cover) { return Contains(cover, command.bounds); });
        // A hidden command's cover adds nothing, since it lies within the later cover that hides
        // it.
        if (!hidden[i] && !Empty(command.cover)) {
            covers.push_back(command.cover);
        }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_commands.size(); ++i) {
        if (!hidden[i]) {
            // Survivors slide down in drawing order. Moving a command onto itself is avoided
            // because it could lose its contents.
            if (kept != i) {
                m_commands[kept] = std::move(m_commands[i]);
            }
            ++kept;
        }
    }
    m_commands.resize(kept);
}

void DrawList::Replay(const std::vector<SDL_Rect>* areas) const {
    if (areas == nullptr) {
        ReplayArea(nullptr, 0, m_commands.size());
    } else {
        // Each area gets its own pass over the full list, so paint order holds inside it.
        for (const SDL_Rect& area : *areas) {
            ReplayArea(&area, 0, m_commands.size());
        }
    }
    m_target->EndFrame();
}

void DrawList::ReplayPart(const SDL_Rect& area, std::size_t from, std::size_t to) const {
    ReplayArea(&area, from, to);
}

// A null area means no extra clip and no skipping. Each clip pushed here is popped again, so the
// target's clip stack ends as it began.
void DrawList::ReplayArea(const SDL_Rect* area, std::size_t from, std::size_t to) const {
    SdlRenderer& target = *m_target;
    if (area != nullptr) {
        target.PushClip({static_cast<float>(area->x), static_cast<float>(area->y), static_cast<float>(area->w),
                         static_cast<float>(area->h)});
    }
    // An end beyond the list is cut to its size.
    for (std::size_t i = from; i < std::min(to, m_commands.size()); ++i) {
        const DrawCommand& command = m_commands[i];
        // The bounds include the margin added when recording, so a command whose edge pixels may
        // reach into the area is still drawn.
        if (area != nullptr && Empty(Intersect(command.bounds, *area))) {
            continue;
        }
        if (command.clipped) {
            target.PushClip(command.clip);
        }
        switch (command.kind) {
        case DrawCommand::Kind::Fill:
            target.FillRect(command.rect, command.color);
            break;
        case DrawCommand::Kind::RoundedFill:
            target.FillRoundedRect(command.rect, command.radius, command.color);
            break;
        case DrawCommand::Kind::Sprite:
            target.DrawSprite(command.sprite, command.rect, command.how);
            break;
        case DrawCommand::Kind::Text:
            target.DrawText(command.text, command.style, command.rect, command.vertical, command.alpha);
            break;
        }
        if (command.clipped) {
            target.PopClip();
        }
    }
    if (area != nullptr) {
        target.PopClip();
    }
}

} // namespace engine
