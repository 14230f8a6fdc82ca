#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/ui_raycaster.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::SceneObject;
using engine::UiRaycaster;
using engine::Vec2;

namespace {

class UiRaycasterTest : public uitest::UiTest {
protected:
    // The name of the object hit at a canvas point, or "" for none.
    std::string HitAt(Vec2 canvasPoint) {
        auto hit = UiRaycaster::Raycast(*runtime, ScreenOf(canvasPoint));
        return hit ? hit->object->Name() : "";
    }
};

TEST_F(UiRaycasterTest, LaterSiblingsAndChildrenAreOnTop) {
    engine::Image& back = Box(*canvasObject, "Back", {0, 0}, {400, 400});
    Box(*canvasObject, "Front", {100, 0}, {200, 200});
    Box(back.GetObject(), "BackChild", {-100, 0}, {100, 100});
    EXPECT_EQ(HitAt({100, 0}), "Front");
    EXPECT_EQ(HitAt({-100, 0}), "BackChild");
    EXPECT_EQ(HitAt({0, 150}), "Back");
    EXPECT_EQ(HitAt({300, 300}), "");

    // Moving the back box to the front changes the order.
    back.GetObject().SetAsLastSibling();
    EXPECT_EQ(HitAt({100, 0}), "Back");
}

TEST_F(UiRaycasterTest, InactiveDisabledAndNonTargetsPassThrough) {
    Box(*canvasObject, "Under", {0, 0}, {400, 400});
    engine::Image& over = Box(*canvasObject, "Over", {0, 0}, {200, 200});
    EXPECT_EQ(HitAt({0, 0}), "Over");

    over.SetRaycastTarget(false);
    EXPECT_EQ(HitAt({0, 0}), "Under");
    over.SetRaycastTarget(true);

    over.SetEnabled(false);
    EXPECT_EQ(HitAt({0, 0}), "Under");
    over.SetEnabled(true);

    over.GetObject().SetActive(false);
    EXPECT_EQ(HitAt({0, 0}), "Under");
    over.GetObject().SetActive(true);

    // A transparent colour still catches the pointer: invisible tap catchers are widgets too.
    over.SetColor({1, 1, 1, 0});
    EXPECT_EQ(HitAt({0, 0}), "Over");

    // An inactive parent hides its children from the raycast.
    Box(over.GetObject(), "Inner", {0, 0}, {50, 50});
    canvasObject->SetActive(false);
    EXPECT_EQ(HitAt({0, 0}), "");
}

TEST_F(UiRaycasterTest, AGroupAtAlphaZeroTakesNoInputAndLetsItFallThrough) {
    Box(*canvasObject, "Under", {0, 0}, {400, 400});
    SceneObject& box = Rect(*canvasObject, "Box", {0, 0}, {300, 300});
    auto* group = box.AddBehaviour<engine::CanvasGroup>();
    Box(box, "Child", {0, 0}, {100, 100});
    EXPECT_EQ(HitAt({0, 0}), "Child");

    group->SetAlpha(0);
    EXPECT_EQ(HitAt({0, 0}), "Under");
    group->SetAlpha(0.01f);
    EXPECT_EQ(HitAt({0, 0}), "Child");

    group->SetBlocksRaycasts(false);
    EXPECT_EQ(HitAt({0, 0}), "Under");
    group->SetBlocksRaycasts(true);

    // Not interactable: still hit (and so still blocking), but flagged.
    group->SetInteractable(false);
    auto hit = UiRaycaster::Raycast(*runtime, ScreenOf({0, 0}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->Name(), "Child");
    EXPECT_FALSE(hit->interactable);
}

TEST_F(UiRaycasterTest, AScrollListClipsItsContent) {
    SceneObject& list = Rect(*canvasObject, "List", {0, 0}, {400, 200});
    list.AddBehaviour<engine::ScrollList>();
    // A row sticking out of the list's window.
    Box(list, "Row", {0, 150}, {400, 200});
    EXPECT_EQ(HitAt({0, 60}), "Row");
    EXPECT_EQ(HitAt({0, 160}), "");
}

TEST_F(UiRaycasterTest, CanvasesOfHigherSortingOrderAreOnTop) {
    SceneObject* overlayRoot = runtime->GetScenes().CreateObject("Overlay");
    auto* overlay = overlayRoot->AddBehaviour<engine::Canvas>();
    Box(*overlayRoot, "OverlayBox", {0, 0}, {100, 100});
    Box(*canvasObject, "MainBox", {0, 0}, {100, 100});
    // Same order: the later canvas is on top.
    EXPECT_EQ(HitAt({0, 0}), "OverlayBox");
    overlay->SetSortingOrder(-1);
    EXPECT_EQ(HitAt({0, 0}), "MainBox");
    overlay->SetSortingOrder(10);
    EXPECT_EQ(HitAt({0, 0}), "OverlayBox");
}

TEST_F(UiRaycasterTest, ThePointerIsOverUiOnlyAboveATarget) {
    Box(*canvasObject, "Box", {0, 0}, {100, 100});
    EXPECT_TRUE(UiRaycaster::IsOverUi(*runtime, ScreenOf({0, 0})));
    EXPECT_FALSE(UiRaycaster::IsOverUi(*runtime, ScreenOf({300, 300})));
}

} // namespace
