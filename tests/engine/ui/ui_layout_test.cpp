#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/ui/vertical_layout.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::Vec2;

namespace {

// A column at the canvas centre: a 60-tall header, then a group that fits
// its own height to three 100-tall rows, then a footer; a scroll list and
// a slider beside it, so that every widget that takes part in the layout
// is on the page.
class UiLayoutTest : public uitest::UiTest {
protected:
    UiLayoutTest() {
        engine::SceneObject& column = Rect(*canvasObject, "Column", {0, 0}, {400, 0});
        column.AddBehaviour<engine::VerticalLayout>();
        header = &Box(column, "Header", {}, {400, 60}).GetObject();
        engine::SceneObject& group = Rect(column, "Group", {}, {400, 0});
        group.AddBehaviour<engine::VerticalLayout>();
        for (int i = 0; i < 3; ++i) {
            rows.push_back(&Box(group, "Row" + std::to_string(i), {}, {400, 100}).GetObject());
        }
        footer = &Box(column, "Footer", {}, {400, 40}).GetObject();

        engine::SceneObject& view = Rect(*canvasObject, "List", {0, -700}, {400, 200});
        list = view.AddBehaviour<engine::ScrollList>();
        Rect(view, "Content", {}, {0, 0}).AddBehaviour<engine::VerticalLayout>();
        for (int i = 0; i < 5; ++i) {
            Box(*view.Find("Content"), "Item" + std::to_string(i), {}, {400, 100});
        }
        engine::SceneObject& slider = Rect(*canvasObject, "Slider", {0, 700}, {400, 40});
        Rect(slider, "Fill", {}, {0, 40});
        slider.AddBehaviour<engine::Slider>()->SetValue(0.5f);

        // Whether the layout had anything to do when its phase came.
        runtime->AddStep(engine::FramePhase::Keyframes,
                         [this](engine::Runtime& r) { dirtyAtLayout.push_back(r.GetScenes().IsLayoutDirty()); });
    }

    float TopOf(const engine::SceneObject& object, float height) const { return object.LocalPosition().y + height / 2; }

    engine::SceneObject* header = nullptr;
    engine::SceneObject* footer = nullptr;
    std::vector<engine::SceneObject*> rows;
    engine::ScrollList* list = nullptr;
    std::vector<bool> dirtyAtLayout;
};

TEST_F(UiLayoutTest, NestedFittedListsSettleInOneLayout) {
    RunFrames(1);
    // Column height: 60 + 300 + 40; the group sits under the header and the
    // footer under the group, both from the fitted heights of this frame.
    EXPECT_FLOAT_EQ(TopOf(*header, 60), 200);
    EXPECT_FLOAT_EQ(TopOf(*footer, 40), 200 - 60 - 300);
    EXPECT_FLOAT_EQ(TopOf(*rows[0], 100), 150) << "rows are placed inside the group's fitted box";
}

TEST_F(UiLayoutTest, AFrameWithoutChangesLaysNothingOut) {
    RunFrames(3);
    EXPECT_EQ(dirtyAtLayout, (std::vector<bool>{true, false, false}))
        << "steady widgets (a slider, a list at rest) do not ask for a layout every frame";
}

TEST_F(UiLayoutTest, EachKindOfChangeAsksForALayout) {
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"row resized",
         [&] {
             rows[1]->GetBehaviour<engine::RectTransform>()->SetSize({400, 50});
         }},
        {"row hidden", [&] { rows[1]->SetActive(false); }},
        {"row destroyed", [&] { rows[2]->Destroy(); }},
        {"row moved under the column", [&] { rows[0]->SetParent(footer->Parent()); }},
        {"siblings reordered", [&] { footer->SetSiblingIndex(0); }},
        {"row added",
         [&] {
             Box(*rows[0]->Parent(), "Extra", {}, {400, 10});
         }},
        {"list scrolled", [&] { list->SetScrollOffset(120); }},
        {"layout switched off", [&] { header->Parent()->GetBehaviour<engine::VerticalLayout>()->SetEnabled(false); }},
        {"header moved",
         [&] {
             header->SetLocalPosition({10, 10});
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        RunFrames(1);
        dirtyAtLayout.clear();
        change();
        RunFrames(2);
        EXPECT_EQ(dirtyAtLayout, (std::vector<bool>{true, false}));
    }
}

TEST_F(UiLayoutTest, ARaycastRightAfterAChangeSeesTheNewBoxes) {
    RunFrames(1);
    // The first row spans 140..40 of the canvas; hidden, the group fits to
    // two rows and the column to 300, so the second row spans 90..-10.
    const Vec2 underFirstRow = ScreenOf({0, 60});
    ASSERT_TRUE(engine::UiRaycaster::Raycast(*runtime, underFirstRow).has_value());
    EXPECT_EQ(engine::UiRaycaster::Raycast(*runtime, underFirstRow)->object, rows[0]);
    rows[0]->SetActive(false);
    // No frame in between: the next row moved up into its place.
    EXPECT_EQ(engine::UiRaycaster::Raycast(*runtime, underFirstRow)->object, rows[1]);
}

} // namespace
