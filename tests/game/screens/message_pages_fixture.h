#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/behaviour_types.h"
#include "engine/scene_loader.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_types.h"
#include "framework/ui/ui_component.h"
#include "game/screens/message_pages.h"
#include "game/screens/page_message.h"
#include "game/screens/page_pop_message.h"
#include "game/state/local_date_time.h"
#include "game/state/player_data.h"
#include "game/state/rigui_data.h"
#include "game/state/saved_state.h"
#include "platform_services/adverts/topon_ad_helper.h"
#include "sdk/common/manual_clock.h"
#include "sdk/topon/topon_sdk.h"
#include "tests/support/game_fixture.h"

namespace screentest {

using TamsuFramework::Runtime::Component::UIComponent;

// The game's services plus the UI root with its layers and the screen
// manager over the shipped templates; the saved state loaded from an empty
// store on a clock the test sets; the advert helper not set up.
class MessagePagesTest : public testsupport::GameTest {
protected:
    MessagePagesTest() {
        UIComponent::ResetForTests();
        ToponAdHelper::ResetForTests();
        engine::RegisterUiTypes();
        RegisterMessagePages();
        LoadUiRoot();
        LocalDateTime::SetClockForTests([this] { return now; });
        SavedState::ResetForTests();
        SavedState::Load();
        // The set-up's own lines (services this scene does not have).
        log.Clear();
    }
    ~MessagePagesTest() override {
        ToponAdHelper::ResetForTests();
        sdk::topon::ToponSdk::SetCurrent(nullptr);
        LocalDateTime::SetClockForTests(nullptr);
        SavedState::ResetForTests();
        UIComponent::ResetForTests();
    }

    PageMessage& OpenMessage() { return *GameEntry::UI().OpenUI<PageMessage>(UILayerType::Middle); }
    PagePopMessage& OpenToast() { return *GameEntry::UI().OpenUI<PagePopMessage>(UILayerType::Top); }

    static engine::SceneObject& Part(UIBase& page, const std::string& path) {
        engine::SceneObject* object = page.GetObject().Find(path);
        if (object == nullptr) {
            throw std::runtime_error("no '" + path + "' in " + page.GetObject().Name());
        }
        return *object;
    }
    static engine::Button& ButtonOf(UIBase& page, const std::string& path) {
        return *Part(page, path).GetBehaviour<engine::Button>();
    }
    static const std::string& TextOf(UIBase& page, const std::string& path) {
        return Part(page, path).GetBehaviour<engine::Text>()->GetText();
    }
    static bool IsShown(UIBase& page) { return page.GetObject().ActiveSelf(); }

    // The advert service as a press finds it: free mode, not set up, a
    // video still loading (ready after 60 s; LoadingThenShown pays 15 s
    // into its view) or one ready (after 1 s) that pays 15 s into the view.
    enum class Advert { Free, NotSetUp, StillLoading, LoadingThenShown, Shown };
    void SetUpAdvert(Advert advert) {
        using namespace std::chrono_literals;
        m_adverts.reset();
        sdk::AdvertScript script;
        switch (advert) {
        case Advert::NotSetUp:
            return;
        case Advert::Free:
            script.freeMode = true;
            break;
        case Advert::StillLoading:
            script.loads = {sdk::LoadAnswer{sdk::LoadOutcome::Loaded, 60s}};
            break;
        case Advert::LoadingThenShown:
            script.loads = {sdk::LoadAnswer{sdk::LoadOutcome::Loaded, 60s}};
            script.shows = {sdk::ShowAnswer{15s, sdk::AdEnding::RewardThenClose}};
            break;
        case Advert::Shown:
            script.loads = {sdk::LoadAnswer{sdk::LoadOutcome::Loaded, 1s}};
            script.shows = {sdk::ShowAnswer{15s, sdk::AdEnding::RewardThenClose}};
            break;
        }
        m_adverts = std::make_shared<sdk::topon::ToponSdk>(script, sdk::Delivery::Synchronous, m_clock);
        sdk::topon::ToponSdk::SetCurrent(m_adverts);
        ToponAdHelper::InitAdvertising();
        Elapse(1s);
    }
    void Elapse(std::chrono::milliseconds by) {
        if (m_adverts) {
            m_clock->Advance(by);
            m_adverts->RunDue();
            RunFrames(1);
        }
    }

    std::shared_ptr<sdk::ManualClock> m_clock = std::make_shared<sdk::ManualClock>();
    std::shared_ptr<sdk::topon::ToponSdk> m_adverts;

    LocalDateTime now = *LocalDateTime::FromFields(2026, 6, 1, 12, 0, 0);
};

} // namespace screentest
