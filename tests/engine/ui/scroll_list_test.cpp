#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/headless_input.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/vertical_layout.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::Vec2;

namespace {

// A 400x300 list at the canvas centre with ten 100-tall rows, 10 apart.
class ScrollListTest : public uitest::UiTest {
protected:
    ScrollListTest() {
        engine::SceneObject& view = Rect(*canvasObject, "List", {0, 0}, {400, 300});
        view.AddBehaviour<engine::Image>()->SetColor({0, 0, 0, 0.5f});
        list = view.AddBehaviour<engine::ScrollList>();
        engine::SceneObject& content = Rect(view, "Content", {0, 0}, {0, 0});
        layout = content.AddBehaviour<engine::VerticalLayout>();
        layout->SetSpacing(10);
        for (int i = 0; i < 10; ++i) {
            engine::Image& row = Box(content, "Row" + std::to_string(i), {0, 0}, {380, 100});
            auto* button = row.GetObject().AddBehaviour<engine::Button>();
            button->OnClick().AddListener([this, i] { clicked.push_back(i); });
        }
        // Content is placed by the layout pass that runs with the frame.
        RunFrames(1);
    }
    engine::HeadlessInput& Script() { return runtime->GetService<engine::HeadlessInput>(); }

    engine::ScrollList* list = nullptr;
    engine::VerticalLayout* layout = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollListTest, ContentFitsItsRowsAndStartsAtTheTop) {
    EXPECT_FLOAT_EQ(list->Content()->Size().y, 10 * 100 + 9 * 10);
    EXPECT_FLOAT_EQ(list->MaxScroll(), 1090 - 300);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 0);
    Script().QueueTap({0, 100});
    RunFrames(2);
    EXPECT_EQ(clicked, (std::vector<int>{0}));
}

TEST_F(ScrollListTest, DraggingScrollsAndNeverClicksARow) {
    list->SetInertia(false);
    Script().QueueDrag({0, -100}, {0, 120}, 4);
    RunFrames(6);
    EXPECT_TRUE(clicked.empty());
    EXPECT_NEAR(list->ScrollOffset(), 220, 1.0f);
    // The row now under the top of the window is the third (rows are 110 apart).
    Script().QueueTap({0, 100});
    RunFrames(2);
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], 2);
}

TEST_F(ScrollListTest, TheOffsetStaysWithinTheContent) {
    list->SetScrollOffset(-50);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 0);
    list->SetScrollOffset(5000);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), list->MaxScroll());
    list->SetInertia(false);
    Script().QueueDrag({0, 100}, {0, -140}, 3);
    RunFrames(10);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), list->MaxScroll() - 240);
}

TEST_F(ScrollListTest, TheWheelScrollsTheListUnderThePointer) {
    Script().QueueWheel({0, 0}, -2);
    RunFrames(1);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 160);
    Script().QueueWheel({0, 0}, 1);
    RunFrames(1);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 80);
    // Outside the list nothing scrolls.
    Script().QueueWheel({0, 700}, -3);
    RunFrames(1);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 80);
}

TEST_F(ScrollListTest, AFlickKeepsMovingThenStops) {
    Script().QueueDrag({0, -100}, {0, 20}, 2);
    RunFrames(4);
    const float released = list->ScrollOffset();
    RunFrames(3);
    EXPECT_GT(list->ScrollOffset(), released);
    RunFrames(600);
    EXPECT_FLOAT_EQ(list->Velocity(), 0);
}

TEST_F(ScrollListTest, RowsOutsideTheWindowAreNotDrawn) {
    // The first row now sticks out 30 above the window.
    list->SetScrollOffset(30);
    Capture();
    // Just above the window: the canvas background, not a white row.
    const engine::Color above = PixelAt(ScreenOf({0, 160}));
    EXPECT_FALSE(uitest::Near(above, {1, 1, 1, 1}, 0.1f));
    const engine::Color inside = PixelAt(ScreenOf({0, 100}));
    EXPECT_TRUE(uitest::Near(inside, {1, 1, 1, 1}, 0.02f));
}

} // namespace

// A list as screens build it: on a window's image, the list draws nothing
// itself; each 100-tall row (110 apart) has a background that is no
// raycast target, an icon, and a 100x60 button at its right end.
class ButtonRowListTest : public uitest::UiTest {
protected:
    ButtonRowListTest() {
        engine::SceneObject& window =
            Box(*canvasObject, "Window", {0, 0}, {500, 500}, {0.1f, 0.3f, 0.3f, 1}).GetObject();
        engine::SceneObject& view = Rect(window, "List", {0, 0}, {400, 300});
        list = view.AddBehaviour<engine::ScrollList>();
        list->SetInertia(false);
        engine::SceneObject& content = Rect(view, "Content", {0, 0}, {0, 0});
        content.AddBehaviour<engine::VerticalLayout>()->SetSpacing(10);
        for (int i = 0; i < 10; ++i) {
            engine::SceneObject& row = Rect(content, "Row" + std::to_string(i), {0, 0}, {380, 100});
            Box(row, "Img_Bg", {0, 0}, {380, 100}).SetRaycastTarget(false);
            Box(row, "Img_Icon", {-140, 0}, {60, 60}, {0.8f, 0.2f, 0.2f, 1}).SetRaycastTarget(false);
            engine::Image& button = Box(row, "Btn_Upgrade", {130, 0}, {100, 60}, {0.2f, 0.6f, 0.4f, 1});
            button.GetObject().AddBehaviour<engine::Button>()->OnClick().AddListener(
                [this, i] { clicked.push_back(i); });
        }
        RunFrames(1);
    }
    engine::HeadlessInput& Script() { return runtime->GetService<engine::HeadlessInput>(); }

    engine::ScrollList* list = nullptr;
    std::vector<int> clicked;
};

TEST_F(ButtonRowListTest, TheWheelAnywhereInTheWindowScrollsTheList) {
    struct Case {
        const char* where;
        Vec2 point;
    };
    const Case cases[] = {
        {"a row's see-through background", {-60, 100}}, {"a row's icon", {-140, 100}},
        {"the gap between two rows", {-60, 45}},        {"a row's button", {130, 100}},
        {"the window's empty edge", {195, 100}},
    };
    for (const Case& c : cases) {
        list->ScrollToTop();
        Script().QueueWheel(c.point, -2);
        RunFrames(1);
        EXPECT_FLOAT_EQ(list->ScrollOffset(), 160) << c.where;
    }
    EXPECT_TRUE(clicked.empty());
}

TEST_F(ButtonRowListTest, ADragFromARowScrollsWithoutClickingAndATapStillClicks) {
    struct Case {
        const char* where;
        Vec2 from;
    };
    const Case cases[] = {
        {"a row's button", {130, -100}},
        {"a row's see-through background", {-60, -100}},
        {"a row's icon", {-140, -100}},
    };
    for (const Case& c : cases) {
        list->ScrollToTop();
        Script().QueueDrag(c.from, c.from + Vec2{0, 220}, 4);
        RunFrames(6);
        EXPECT_NEAR(list->ScrollOffset(), 220, 1.0f) << c.where;
        EXPECT_TRUE(clicked.empty()) << c.where;
    }
    // Scrolled by 220: the third row's button is where the first one was.
    Script().QueueTap({130, 100});
    RunFrames(2);
    EXPECT_EQ(clicked, (std::vector<int>{2}));
    // A tap on a row's background clicks nothing.
    Script().QueueTap({-60, 100});
    RunFrames(2);
    EXPECT_EQ(clicked, (std::vector<int>{2}));
}
