/*
 * Drives a button with scripted input and checks when its click listeners run and which tint it
 * shows. The fixture puts one button at the centre of the canvas; a test adds listeners that write
 * to `calls`, queues a tap or drag, and steps frames to play it. The press falls in one frame and
 * the release in the next, so a test can step a single frame and change things while the button is
 * held. The listeners to run are fixed at the press, not at the release.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/headless_input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::Button;
using engine::Vec2;

namespace {

class ButtonTest : public uitest::UiTest {
protected:
    ButtonTest() {
        image = &Box(*canvasObject, "Btn_Ok", {0, 0}, {300, 120});
        button = image->GetObject().AddBehaviour<Button>();
    }
    engine::HeadlessInput& Script() { return runtime->GetService<engine::HeadlessInput>(); }
    // Two frames are needed, one for the press and one for the release that clicks. With fewer the
    // button would still be held.
    void Tap(Vec2 canvasPoint = {0, 0}) {
        Script().QueueTap(canvasPoint);
        RunFrames(2);
    }

    // Plain pointers into the scene, valid as long as the button's object is not destroyed.
    engine::Image* image = nullptr;
    Button* button = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ButtonTest, PressAndReleaseOnTheButtonClicksItsListenersInOrder) {
    button->OnClick().AddListener([this] { calls.push_back("a"); });
    button->OnClick().AddListener([this] { calls.push_back("b"); });
    Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ButtonTest, ListenersAreCopiedWhenThePressStarts) {
    // One added during the click runs from the next click on.
    button->OnClick().AddListener([this] {
        calls.push_back("first");
        button->OnClick().AddListener([this] { calls.push_back("added"); });
    });
    // The list was copied before "added" joined it, so adding from inside a listener does not
    // disturb the loop over the listeners.
    Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));

    // One added between press and release waits for the next press too.
    calls.clear();
    button->OnClick().RemoveAllListeners();
    Script().QueueTap({0, 0});
    RunFrames(1);
    EXPECT_TRUE(button->IsPressed());
    button->OnClick().AddListener([this] { calls.push_back("late"); });
    // The release clicks with the list from the press, which was empty, so "late" is not called.
    RunFrames(1);
    EXPECT_TRUE(calls.empty());
    Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST_F(ButtonTest, RemoveAllListenersDuringAClickStopsTheNextOneOnly) {
    button->OnClick().AddListener([this] {
        calls.push_back("a");
        button->OnClick().RemoveAllListeners();
    });
    button->OnClick().AddListener([this] { calls.push_back("b"); });
    // "b" still runs because the click works on its copy; the removal shows from the next tap on.
    Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(button->OnClick().ListenerCount(), 0u);
}

TEST_F(ButtonTest, RemoveListenerByIdAndAFailingListenerDoesNotStopTheOthers) {
    auto id = button->OnClick().AddListener([this] { calls.push_back("removed"); });
    button->OnClick().AddListener([] { throw std::runtime_error("boom"); });
    button->OnClick().AddListener([this] { calls.push_back("after"); });
    EXPECT_TRUE(button->OnClick().RemoveListener(id));
    // The id is used up by the first removal, so a second one finds nothing and returns false.
    EXPECT_FALSE(button->OnClick().RemoveListener(id));
    Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
    // The exception is caught for each listener and logged with the path of the object and its
    // message, so a failing listener can be traced to its button.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UIRoot/Btn_Ok"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
}

TEST_F(ButtonTest, ReleasingElsewhereDoesNotClick) {
    button->OnClick().AddListener([this] { calls.push_back("click"); });
    // The button is 120 high around its centre and so ends at 60; a release at 500 is well outside
    // it.
    Script().QueueDrag({0, 0}, {0, 500}, 2);
    RunFrames(4);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(ButtonTest, PressedTintShowsWhilePressedOverTheButton) {
    const engine::Color white{1, 1, 1, 1};
    // The tint is multiplied into the image's colour, so on white the captured pixel shows the
    // tint itself.
    image->SetColor(white);
    Capture();
    const engine::Color normal = PixelAt(ScreenOf({0, 0}));
    EXPECT_TRUE(uitest::Near(normal, white)) << normal.r;

    Script().QueueTap({0, 0});
    // One frame plays just the press, which leaves the button held for the capture.
    RunFrames(1);
    EXPECT_EQ(image->StateTint(), (engine::Color{0.78f, 0.78f, 0.78f, 1}));
    Capture();
    const engine::Color pressed = PixelAt(ScreenOf({0, 0}));
    EXPECT_TRUE(uitest::Near(pressed, {0.78f, 0.78f, 0.78f, 1})) << pressed.r;

    RunFrames(1);
    EXPECT_EQ(image->StateTint(), white);
}

TEST_F(ButtonTest, NotInteractableIgnoresPressesButStillCatchesThem) {
    Button* under = Box(*canvasObject, "Under", {0, 0}, {600, 600}).GetObject().AddBehaviour<Button>();
    // `under` was made later and covers the whole button, so the button has to be moved to the
    // front to receive the press first.
    button->GetObject().SetAsLastSibling();
    under->OnClick().AddListener([this] { calls.push_back("under"); });
    button->OnClick().AddListener([this] { calls.push_back("button"); });

    button->SetInteractable(false);
    EXPECT_EQ(image->StateTint(), (engine::Color{0.6f, 0.6f, 0.6f, 0.6f}));
    Tap();
    // A click from code obeys the same switch as a press, so it does nothing either. "under"
    // staying silent shows that the press did not fall through.
    button->Click();
    EXPECT_TRUE(calls.empty());

    // A group that is not interactable disables the buttons under it the same way.
    button->SetInteractable(true);
    auto* group = button->GetObject().AddBehaviour<engine::CanvasGroup>();
    group->SetInteractable(false);
    Tap();
    EXPECT_TRUE(calls.empty());

    group->SetInteractable(true);
    Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"button"}));
}

TEST_F(ButtonTest, TurningInteractableOffDuringAPressCancelsIt) {
    button->OnClick().AddListener([this] { calls.push_back("click"); });
    Script().QueueTap({0, 0});
    RunFrames(1);
    // The release is played while the button is off. Turning it on again afterwards must not bring
    // the dropped press back to life.
    button->SetInteractable(false);
    RunFrames(1);
    button->SetInteractable(true);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonTest, ALabelOnTheButtonPassesThePressToIt) {
    // The label is a child lying over the point that Tap presses. It has no button of its own, so
    // the press has to travel up to its parent.
    Box(button->GetObject(), "Label", {0, 0}, {100, 40});
    button->OnClick().AddListener([this] { calls.push_back("click"); });
    Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"click"}));
}

} // namespace
