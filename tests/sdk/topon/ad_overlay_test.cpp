#include "sdk/topon/ad_overlay.h"

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/headless_input.h"
#include "engine/frame/headless_backend.h"
#include "engine/render/screen.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/ui/ui_types.h"
#include "sdk/common/manual_clock.h"
#include "tests/support/runtime_fixture.h"

namespace {

using namespace std::chrono_literals;
using namespace sdk::topon;
using sdk::AdEnding;
using sdk::AdvertScript;
using sdk::Delivery;
using sdk::LoadAnswer;
using sdk::LoadOutcome;
using sdk::ShowAnswer;

AdvertScript OneShow(sdk::Duration watch, AdEnding ending) {
    AdvertScript script;
    script.loads = {LoadAnswer{LoadOutcome::Loaded, 0ms}};
    script.shows = {ShowAnswer{watch, ending}};
    return script;
}

// The SDK's notifications by kind, from whichever thread they come on.
class Notices {
public:
    void Listen(ToponSdk& sdk) {
        for (AdEvent event : {AdEvent::Reward, AdEvent::Closed}) {
            sdk.AddHandler(event, [this](const AdNotice& notice) {
                std::lock_guard lock(m_mutex);
                m_kinds.push_back(AdEventName(notice.event));
                m_changed.notify_all();
            });
        }
    }
    std::vector<std::string> Kinds() const {
        std::lock_guard lock(m_mutex);
        return m_kinds;
    }
    void WaitFor(std::size_t count) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_kinds.size() >= count; });
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_kinds;
};

class AdOverlayTest : public testsupport::RuntimeTest {
protected:
    AdOverlayTest() { engine::RegisterUiTypes(); }

    void MakeSdk(AdvertScript script, Delivery delivery = Delivery::Synchronous) {
        adverts = std::make_shared<ToponSdk>(std::move(script), delivery,
                                             delivery == Delivery::Synchronous ? clock : nullptr);
        notices.Listen(*adverts);
        adverts->Init({"app", "key"});
        overlay = InstallAdOverlay(*runtime, adverts);
    }
    void LoadAndShow() {
        adverts->LoadRewardedVideo("p", {});
        adverts->RunDue();
        adverts->WaitIdle();
        adverts->ShowAd("p", {{"Scenario", "s"}});
    }
    void Elapse(std::chrono::milliseconds by) {
        clock->Advance(by);
        adverts->RunDue();
    }
    // Real frames of unscaled time: the advert does not stop when the game pauses.
    void RunUnscaled(double seconds) {
        const double end = runtime->GetTime().UnscaledTime() + seconds;
        while (runtime->GetTime().UnscaledTime() + 1e-9 < end) {
            runtime->RunFrame();
        }
    }
    void Click(const std::string& widget) {
        runtime->GetService<engine::HeadlessInput>().QueueClick(widget);
        RunFrames(2);
    }

    engine::SceneObject* Shown() { return Scenes().FindObject(AdOverlay::RootName); }
    std::string Countdown() {
        engine::SceneObject* text = Shown() ? Shown()->Find("AdPage/Img_CountdownBack/Tex_AdCountdown") : nullptr;
        return text ? text->GetBehaviour<engine::Text>()->GetText() : "(no overlay)";
    }
    // A page of the game under the advert: one full-screen button.
    engine::Button& PageButton() {
        engine::SceneObject* page = Scenes().CreateObject("Page");
        page->AddBehaviour<engine::Canvas>()->SetSortingOrder(100);
        engine::SceneObject* object = page->CreateChild("Btn_Under");
        object->AddBehaviour<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
        object->AddBehaviour<engine::Image>();
        auto* button = object->AddBehaviour<engine::Button>();
        button->OnClick().AddListener([this] { ++pageClicks; });
        return *button;
    }
    std::string TopmostAt(engine::Vec2 screenPoint) {
        auto hit = engine::UiRaycaster::Raycast(*runtime, screenPoint);
        return hit ? hit->object->Path() : "";
    }

    std::shared_ptr<sdk::ManualClock> clock = std::make_shared<sdk::ManualClock>();
    Notices notices;
    std::shared_ptr<ToponSdk> adverts;
    std::shared_ptr<AdOverlay> overlay;
    int pageClicks = 0;
};

const std::string Blocker = std::string(AdOverlay::RootName) + "/AdPage/" + AdOverlay::BlockerName;

TEST_F(AdOverlayTest, CoversEveryPageWhileItShowsAndGoesWithTheSdksDismiss) {
    MakeSdk(OneShow(15s, AdEnding::RewardThenClose));
    PageButton();
    LoadAndShow();
    EXPECT_EQ(Shown(), nullptr) << "widgets are made by the loop, not inside the show call";
    RunFrames(1);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(overlay->Root(), Shown());

    EXPECT_EQ(TopmostAt({270, 480}), Blocker);
    Click("Btn_Under");
    EXPECT_EQ(pageClicks, 0);
    // The bars beside the canvas of a wide window catch taps too.
    runtime->GetService<engine::Screen>().SetSize(1600, 960);
    EXPECT_EQ(TopmostAt({20, 480}), Blocker);
    runtime->GetService<engine::Screen>().SetSize(540, 960);

    Elapse(15000ms);
    EXPECT_EQ(notices.Kinds(), (std::vector<std::string>{"reward", "closed"}));
    ASSERT_NE(Shown(), nullptr) << "the dismiss waits for the loop";
    RunFrames(1);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(overlay->Root(), nullptr);
    Click("Btn_Under");
    EXPECT_EQ(pageClicks, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(AdOverlayTest, TheCountdownFollowsTheLoopsClockEvenWhileTheGameIsPaused) {
    MakeSdk(OneShow(15s, AdEnding::NoClose));
    runtime->GetTime().SetTimeScale(0);
    LoadAndShow();
    RunFrames(1);
    struct Step {
        double seconds;
        std::string text;
    };
    const Step steps[] = {
        {0.0, "奖励将在 <color=#FFD45C>15</color> 秒后发放"},
        {0.5, "奖励将在 <color=#FFD45C>15</color> 秒后发放"},
        {1.0, "奖励将在 <color=#FFD45C>14</color> 秒后发放"},
        {8.0, "奖励将在 <color=#FFD45C>6</color> 秒后发放"},
        {5.0, "奖励将在 <color=#FFD45C>1</color> 秒后发放"},
        {1.0, "观看完成，可关闭广告"},
        {30.0, "观看完成，可关闭广告"},
    };
    double at = 0;
    for (const Step& step : steps) {
        RunUnscaled(step.seconds);
        at += step.seconds;
        EXPECT_EQ(Countdown(), step.text) << "at " << at << " s";
    }
    EXPECT_FALSE(Shown()->Find("AdPage/Tex_EarlyCloseHint")->ActiveSelf()) << "the early-close warning is gone";
}

TEST_F(AdOverlayTest, TheCloseButtonEndsTheShowEarlyWithoutAReward) {
    MakeSdk(OneShow(15s, AdEnding::RewardThenClose));
    LoadAndShow();
    RunFrames(1);
    Elapse(5000ms);
    Click(AdOverlay::CloseButtonName);
    EXPECT_EQ(Shown(), nullptr) << "the screen goes with the tap";
    EXPECT_TRUE(notices.Kinds().empty()) << "the SDK answers on its own thread";
    adverts->RunDue();
    EXPECT_EQ(notices.Kinds(), (std::vector<std::string>{"closed"}));
    RunFrames(1);
    Elapse(10000ms);
    RunFrames(1);
    EXPECT_EQ(notices.Kinds(), (std::vector<std::string>{"closed"})) << "the cut-short view pays nothing";
    EXPECT_EQ(adverts->Calls().back(), "Close p");
}

TEST_F(AdOverlayTest, ANewShowReplacesTheScreenAndOtherPlacementsDismissNothing) {
    overlay = std::make_shared<AdOverlay>(*runtime, std::weak_ptr<ToponSdk>{});
    overlay->Present({"p1", "s", 15s});
    overlay->Present({"p2", "s", 5s});
    RunFrames(1);
    EXPECT_EQ(Scenes().FindAll<engine::Canvas>().size(), 1u);
    EXPECT_EQ(Countdown(), "奖励将在 <color=#FFD45C>5</color> 秒后发放");
    overlay->Dismiss("p1");
    RunFrames(1);
    EXPECT_NE(Shown(), nullptr);
    overlay->Dismiss("p2");
    RunFrames(1);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(AdOverlayTest, WithTheSdkGoneTheCloseButtonStillFreesTheGame) {
    overlay = std::make_shared<AdOverlay>(*runtime, std::weak_ptr<ToponSdk>{});
    overlay->Present({"p", "s", 15s});
    RunFrames(1);
    ASSERT_NE(Shown(), nullptr);
    Click(AdOverlay::CloseButtonName);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(AdOverlayTest, ShowsAndClosesFromOtherThreadsAreHandledOnTheLoop) {
    MakeSdk(OneShow(0s, AdEnding::NoClose), Delivery::WorkerThread);
    adverts->LoadRewardedVideo("p", {});
    adverts->WaitIdle();
    std::thread asker([this] { adverts->ShowAd("p", {{"Scenario", "s"}}); });
    asker.join();
    notices.WaitFor(1);
    EXPECT_EQ(Shown(), nullptr);
    RunFrames(1);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Countdown(), "观看完成，可关闭广告");

    Click(AdOverlay::CloseButtonName);
    notices.WaitFor(2);
    EXPECT_EQ(notices.Kinds(), (std::vector<std::string>{"reward", "closed"}));
    RunFrames(1);
    EXPECT_EQ(Shown(), nullptr);

    // Straight from a thread, as another SDK would call it.
    std::thread presenter([this] { overlay->Present({"q", "s", 3s}); });
    presenter.join();
    RunFrames(1);
    EXPECT_NE(Shown(), nullptr);
    std::thread dismisser([this] { overlay->Dismiss("q"); });
    dismisser.join();
    RunFrames(1);
    EXPECT_EQ(Shown(), nullptr);
}

// Saves the advert mid-view for a look: build/artifacts/ad_overlay.png.
TEST(AdOverlayScreenshot, MidAdvert) {
    engine::LogCapture log;
    engine::RegisterUiTypes();
    engine::HeadlessOptions options;
    options.width = 720;
    options.height = 1280;
    auto backend = std::make_unique<engine::HeadlessBackend>(options);
    engine::HeadlessBackend& headless = *backend;
    engine::Runtime runtime(std::move(backend));
    auto overlay = std::make_shared<AdOverlay>(runtime, std::weak_ptr<ToponSdk>{});
    overlay->Present({"p", "s", 15s});
    while (runtime.GetTime().UnscaledTime() < 4.6) {
        runtime.RunFrame();
    }
    const std::filesystem::path dir = std::filesystem::is_directory("build")
                                          ? std::filesystem::path("build") / "artifacts"
                                          : std::filesystem::temp_directory_path() / "xiuxian-artifacts";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(headless.SaveScreenshot(runtime, dir / "ad_overlay.png"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

} // namespace
