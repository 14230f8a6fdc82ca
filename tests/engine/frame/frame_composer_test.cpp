/*
 * Checks how two frames' draw commands are compared to find the screen areas to redraw, which
 * commands count as changed, and which draws can be dropped as hidden. The first two tests build
 * plain command lists with Fill and need no renderer; the last records into a DrawList over a
 * headless backend.
 */
#include "engine/frame/frame_composer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/frame/headless_backend.h"
#include "engine/render/draw_list.h"

namespace {

using engine::DrawCommand;

// The rectangle and the whole-pixel bounds describe the same area. Pass exact as false for a draw
// that is resampled and so cannot be cut.
DrawCommand Fill(int x, int y, int w, int h, float shade = 0.5f, bool exact = true) {
    DrawCommand c;
    c.rect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
    c.color = {shade, shade, shade, 1};
    c.bounds = {x, y, w, h};
    c.exact = exact;
    return c;
}

// Turns areas into text such as "10,10 5x5 30,10 5x5", so the expectations also fix the order of
// the areas.
std::string Text(const std::vector<SDL_Rect>& areas) {
    std::string text;
    for (const SDL_Rect& r : areas) {
        text += (text.empty() ? "" : " ") + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
                std::to_string(r.w) + "x" + std::to_string(r.h);
    }
    return text;
}

TEST(FrameComposerTest, ChangedAreasAreWhatChangedCommandsTouchedBeforeAndAfter) {
    const std::vector<DrawCommand> base = {Fill(0, 0, 100, 100), Fill(10, 10, 5, 5), Fill(60, 60, 10, 10)};
    struct Case {
        const char* what;
        std::vector<DrawCommand> after;
        std::string areas;
    };
    // A moved square touches its old and its new place. Old x 10 to 15 and new 15 to 20 share an
    // edge and join into 10x5, while 30 to 35 stays separate. In the last case the area 10,10 5x5
    // meets the scaled draw 12,0 30x30, and their union spans x 10 to 42 and y 0 to 30, hence
    // 32x30.
    const Case cases[] = {
        {"the same frame", base, ""},
        {"one colour", {base[0], Fill(10, 10, 5, 5, 0.9f), base[2]}, "10,10 5x5"},
        {"moved far", {base[0], Fill(30, 10, 5, 5), base[2]}, "10,10 5x5 30,10 5x5"},
        {"moved to touch", {base[0], Fill(15, 10, 5, 5), base[2]}, "10,10 10x5"},
        {"one more", {base[0], base[1], Fill(40, 40, 4, 4), base[2]}, "40,40 4x4"},
        {"one fewer", {base[0], base[2]}, "10,10 5x5"},
        // A resampled draw is never cut by an area: it grows over it.
        {"cutting a scaled draw",
         {base[0], Fill(10, 10, 5, 5, 0.9f), Fill(12, 0, 30, 30, 0.5f, false), base[2]},
         "10,0 32x30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Text(engine::ChangedAreas(base, c.after, 8)), c.areas);
    }
    // Past the limit the areas are drawn as their union.
    std::vector<DrawCommand> before;
    std::vector<DrawCommand> after;
    // Five recoloured squares at x 0, 20, 40, 60 and 80 give five areas. A limit of 8 keeps them;
    // a limit of 4 replaces them with one box from 0 to 84.
    for (int i = 0; i < 5; ++i) {
        before.push_back(Fill(i * 20, 0, 4, 4));
        after.push_back(Fill(i * 20, 0, 4, 4, 0.9f));
    }
    EXPECT_EQ(engine::ChangedAreas(before, after, 8).size(), 5u);
    EXPECT_EQ(Text(engine::ChangedAreas(before, after, 4)), "0,0 84x4");
}

// What counts as changed beneath a draw decides which kept pixels still hold.
TEST(FrameComposerTest, ChangedCommandsAreThoseOfAfterNotMatchedInBefore) {
    const std::vector<DrawCommand> base = {Fill(0, 0, 100, 100), Fill(10, 10, 5, 5), Fill(60, 60, 10, 10)};
    struct Case {
        const char* what;
        std::vector<DrawCommand> after;
        std::vector<bool> changed;
    };
    // The flags run parallel to the later list, one for each of its commands. A removed command
    // therefore has no flag, and "one fewer" reports nothing changed although ChangedAreas does
    // return its area.
    const Case cases[] = {
        {"the same frame", base, {false, false, false}},
        {"one colour", {base[0], Fill(10, 10, 5, 5, 0.9f), base[2]}, {false, true, false}},
        {"one more", {base[0], base[1], Fill(40, 40, 4, 4), base[2]}, {false, false, true, false}},
        {"one fewer", {base[0], base[2]}, {false, false}},
        {"the first and the last",
         {Fill(0, 0, 100, 100, 0.1f), base[1], Fill(60, 60, 10, 10, 0.1f)},
         {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::ChangedCommands(base, c.after), c.changed);
    }
}

TEST(FrameComposerTest, DrawsWhollyUnderALaterOpaqueOneAreDropped) {
    engine::HeadlessBackend backend;
    engine::DrawList list(backend.GetRenderer());
    list.BeginFrame({0, 0, 0, 1});
    list.FillRect({10, 10, 20, 20}, {1, 0, 0, 1});        // under the opaque square below
    list.FillRect({200, 200, 20, 20}, {0, 1, 0, 1});      // under a see-through one only
    list.FillRect({150, 150, 100, 100}, {1, 1, 0, 0.5f}); // see-through: hides nothing
    list.FillRect({0, 0, 100, 100}, {0, 0, 1, 1});
    list.DropHidden();
    std::vector<float> kept;
    for (const DrawCommand& c : list.Commands()) {
        // Folds each colour into one number: the clear is 0, green 2, yellow 1 + 2 = 3 and blue 4.
        // The hidden red square would show up as a 1.
        kept.push_back(c.color.r + 2 * c.color.g + 4 * c.color.b);
    }
    // The clear stays: nothing opaque covers the whole screen.
    EXPECT_EQ(kept, (std::vector<float>{0, 2, 3, 4}));
}

} // namespace
