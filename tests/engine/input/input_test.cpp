/*
 * Feeds scripted taps and clicks to the input service and checks what behaviours and buttons see
 * of them. A test queues its actions on HeadlessInput, runs a number of frames, then reads the
 * probe's record, the list of clicks or the pointer position. A tap takes two frames, a press and
 * then a release, so the frame counts in the tests follow from the number of queued actions.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/headless_input.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/runtime_fixture.h"

using engine::Vec2;

namespace {

// Records, each update, whether the pointer went down and was over UI.
class PointerProbe : public engine::SceneBehaviour {
public:
    std::vector<std::string> frames;

protected:
    void Update() override {
        engine::Input& input = GetRuntime().GetService<engine::Input>();
        std::string f;
        f += input.GetPointerButtonDown(0) ? "down" : "-";
        f += input.GetPointerButton(0) ? ",held" : "";
        f += input.GetPointerButtonUp(0) ? ",up" : "";
        f += input.IsPointerOverUi() ? ",ui" : "";
        frames.push_back(f);
    }
};

class InputTest : public uitest::UiTest {
protected:
    InputTest() { probe = runtime->GetScenes().CreateObject("Probe")->AddBehaviour<PointerProbe>(); }
    engine::HeadlessInput& Script() { return runtime->GetService<engine::HeadlessInput>(); }
    engine::Button& AddButton(engine::SceneObject& parent, const std::string& name, Vec2 position) {
        auto* button = Box(parent, name, position, {200, 100}).GetObject().AddBehaviour<engine::Button>();
        // name is captured by value because the listener runs long after the caller's string may
        // be gone.
        button->OnClick().AddListener([this, name] { clicks.push_back(name); });
        return *button;
    }

    PointerProbe* probe = nullptr;
    std::vector<std::string> clicks;
};

// The first tap misses the panel and the second hits it. Frames 1 and 2 are press and release of
// the first, 3 and 4 of the second; in frame 5 nothing is queued, yet the pointer still rests on
// the panel, hence the lone ui.
TEST_F(InputTest, ThePointerWentDownOnlyInTheFrameOfThePress) {
    Box(*canvasObject, "Panel", {0, 300}, {200, 200});
    Script().QueueTap({0, 0});
    Script().QueueTap({0, 300});
    RunFrames(5);
    EXPECT_EQ(probe->frames, (std::vector<std::string>{"down,held", "-,up", "down,held,ui", "-,up,ui", "-,ui"}));
}

TEST_F(InputTest, PositionsAreScreenPixels) {
    // Canvas coordinates start at the centre with y upwards, so the top left corner of a 1080 by
    // 1920 canvas is (-540, 960) and lands on pixel (0, 0).
    Script().QueueTap({-540, 960});
    RunFrames(1);
    const engine::Input& input = runtime->GetService<engine::Input>();
    EXPECT_EQ(input.PointerPosition(), (Vec2{0, 0}));
    Script().QueueTapAtScreen({270, 480});
    RunFrames(2);
    EXPECT_EQ(input.PointerPosition(), (Vec2{270, 480}));
}

TEST_F(InputTest, AClickByNameTapsTheFirstActiveWidgetOfThatName) {
    engine::SceneObject& pageA = Rect(*canvasObject, "PageA", {0, 0}, {1080, 1920});
    engine::SceneObject& pageB = Rect(*canvasObject, "PageB", {0, 0}, {1080, 1920});
    AddButton(pageA, "Btn_Close", {-300, 0});
    AddButton(pageB, "Btn_Close", {300, 0});
    pageA.SetActive(false);

    Script().QueueClick("Btn_Close");
    RunFrames(2);
    ASSERT_EQ(clicks.size(), 1u);
    // Both buttons record the same name, so only the position shows which one was hit.
    EXPECT_EQ(runtime->GetService<engine::Input>().PointerPosition(), ScreenOf({300, 0}));

    pageA.SetActive(true);
    Script().QueueClick("PageA/Btn_Close");
    RunFrames(2);
    EXPECT_EQ(runtime->GetService<engine::Input>().PointerPosition(), ScreenOf({-300, 0}));
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(InputTest, AClickOnAMissingWidgetIsAnErrorNamingIt) {
    AddButton(*canvasObject, "Btn_Ok", {0, 0});
    Script().QueueClick("Btn_Missing");
    Script().QueueClick("Btn_Ok");
    RunFrames(4);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Btn_Missing'"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Btn_Ok"}));
    // The missing widget causes no press, and the next click does not move up into its two frames.
    EXPECT_EQ(probe->frames[0], "-");
    EXPECT_EQ(probe->frames[1], "-");
}

TEST_F(InputTest, AnOverlayBlocksAClickByNameLikeAFingerWouldBe) {
    AddButton(*canvasObject, "Btn_Ok", {0, 0});
    // Added after the button, the mask lies over it, and being half transparent does not let the
    // tap through.
    Box(*canvasObject, "Mask", {0, 0}, {1080, 1920}, {0, 0, 0, 0.5f});
    Script().QueueClick("Btn_Ok");
    RunFrames(2);
    EXPECT_TRUE(clicks.empty());
}

// Scripted input needs no drawing backend: the plain virtual-clock runtime takes it too.
class InputOnVirtualClockTest : public testsupport::RuntimeTest {};

TEST_F(InputOnVirtualClockTest, ClicksReachButtons) {
    engine::RegisterUiTypes();
    engine::SceneObject* root = Scenes().CreateObject("UIRoot");
    root->AddBehaviour<engine::Canvas>();
    engine::SceneObject* object = root->CreateChild("Btn_Go");
    object->AddBehaviour<engine::RectTransform>()->SetSize({300, 100});
    object->AddBehaviour<engine::Image>();
    int clicked = 0;
    object->AddBehaviour<engine::Button>()->OnClick().AddListener([&clicked] { ++clicked; });
    runtime->GetService<engine::HeadlessInput>().QueueClick("Btn_Go");
    RunFrames(2);
    EXPECT_EQ(clicked, 1);
}

} // namespace
