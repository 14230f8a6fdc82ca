#include "game/screens/page_rigui.h"

#include <fmt/format.h>

#include "corelib/event_handler.h"
#include "framework/event_component.h"
#include "framework/game_entry.h"
#include "framework/log.h"
#include "framework/ui/ui_component.h"
#include "game/screens/page_main.h"
#include "game/screens/page_message.h"
#include "game/state/rigui_data.h"
#include "game/state/rigui_rules.h"
#include "game_services/game_entry.h"
#include "platform_services/adverts/topon_ad_helper.h"
#include "platform_services/adverts/topon_ad_reward_args.h"

namespace {

using TamsuFramework::Runtime::EventComponent;

// Null once the event component is gone (at shutdown).
EventComponent* Events() {
    return TamsuFramework::Runtime::GameEntry::GetComponent<EventComponent>();
}

} // namespace

template <auto Handler> bool PageRigui::IsWaiting() {
    EventComponent* events = Events();
    return events != nullptr && events->Check(ToponAdRewardArgs::EventId(), core::EventHandler::Bind<Handler>(this));
}

template <auto Handler> void PageRigui::Withdraw() {
    if (IsWaiting<Handler>()) {
        Events()->Unsubscribe(ToponAdRewardArgs::EventId(), core::EventHandler::Bind<Handler>(this));
    }
}

template <auto Handler> void PageRigui::Subscribe() {
    if (!IsWaiting<Handler>()) {
        Events()->Subscribe(ToponAdRewardArgs::EventId(), core::EventHandler::Bind<Handler>(this));
    }
}

template <auto Handler> void PageRigui::RequestAdvert() {
    if (!rigui_rules::AdvertsLeft()) {
        ShowToast("今日广告已达上限!");
        return;
    }
    if (Events() == nullptr) {
        Log::Error("PageRigui: no event component to wait for the advert's reward");
        return;
    }
    // One advert pays one reward: the request this press makes replaces an
    // open one only when a video is shown for it.
    const bool quickIdleWaited = IsWaiting<&PageRigui::OnToponAdRewardQuickIdle>();
    const bool idleTimeWaited = IsWaiting<&PageRigui::OnToponAdRewardIncreaseIdleTime>();
    Withdraw<&PageRigui::OnToponAdRewardQuickIdle>();
    Withdraw<&PageRigui::OnToponAdRewardIncreaseIdleTime>();
    Subscribe<Handler>();
    if (ToponAdHelper::PlayAd(ToponAdHelper::AdScenarioId)) {
        return;
    }
    // Nothing will pay for this request: a handler left waiting would take
    // the reward of the next advert anyone asks for. The video still open
    // for an earlier press pays that press's reward.
    Withdraw<Handler>();
    if (quickIdleWaited) {
        Subscribe<&PageRigui::OnToponAdRewardQuickIdle>();
    }
    if (idleTimeWaited) {
        Subscribe<&PageRigui::OnToponAdRewardIncreaseIdleTime>();
    }
}

void PageRigui::OnCreate() {
    Tex_AdNumber = Bind<engine::Text>("Tex_AdNumber");
    Tex_RemainTime = Bind<engine::Text>("Tex_RemainTime");
    Tex_QuickIdleTime = Bind<engine::Text>("Tex_QuickIdleTime");
    Btn_IncreaseIdleTime = Bind<engine::Button>("Btn_IncreaseIdleTime");
    Btn_QuickIdle = Bind<engine::Button>("Btn_QuickIdle");
    Btn_Back = Bind<engine::Button>("Btn_Back");

    engine::ObjectRef<PageRigui> self(this);
    auto on = [self](void (PageRigui::*handler)()) {
        return [self, handler] {
            if (PageRigui* page = self.Get()) {
                (page->*handler)();
            }
        };
    };
    Btn_Back->OnClick().AddListener([] {
        if (GameEntry::HasUI()) {
            GameEntry::UI().CloseUI<PageRigui>();
        }
    });
    Btn_IncreaseIdleTime->OnClick().AddListener(on(&PageRigui::OnIncreaseIdleTimeButtonClick));
    Btn_QuickIdle->OnClick().AddListener(on(&PageRigui::OnQuickIdleButtonClick));
}

void PageRigui::OnOpen() {
    UIBase::OnOpen();
    UpdateView();
}

void PageRigui::UpdateView() {
    if (Tex_AdNumber == nullptr) {
        return; // not created yet
    }
    const RiguiData& rigui = RiguiData::Instance();
    Tex_RemainTime->SetText("目前可用挂机时长:<color=green>" + rigui_rules::HoursAndMinutes(rigui.remainIdleTime) +
                            "</color>");
    Tex_QuickIdleTime->SetText("目前时光跃迁效果:<color=blue>" + rigui_rules::HoursAndMinutes(rigui.quickIdleTime) +
                               "</color>");
    Tex_AdNumber->SetText(fmt::format("剩余广告次数:{0}", rigui.remainAdNumber));
}

void PageRigui::OnCloseAndDestory() {
    // The event component keeps a plain pointer to a subscribed page.
    Withdraw<&PageRigui::OnToponAdRewardQuickIdle>();
    Withdraw<&PageRigui::OnToponAdRewardIncreaseIdleTime>();
}

void PageRigui::OnQuickIdleButtonClick() {
    RequestAdvert<&PageRigui::OnToponAdRewardQuickIdle>();
}

void PageRigui::OnIncreaseIdleTimeButtonClick() {
    RequestAdvert<&PageRigui::OnToponAdRewardIncreaseIdleTime>();
}

void PageRigui::OnToponAdRewardQuickIdle(void*, EventArgBase&) {
    Withdraw<&PageRigui::OnToponAdRewardQuickIdle>();
    const std::int64_t reward = rigui_rules::ApplyQuickIdle();
    UpdateView();
    if (GameEntry::HasUI()) {
        if (PageMain* home = GameEntry::UI().GetPanel<PageMain>(false)) {
            home->UpdateView();
        }
    }
    ShowResult("时光跃迁", fmt::format("快速修炼成功，获得修为{0}点", reward));
}

void PageRigui::OnToponAdRewardIncreaseIdleTime(void*, EventArgBase&) {
    Withdraw<&PageRigui::OnToponAdRewardIncreaseIdleTime>();
    rigui_rules::ApplyIncreaseIdleTime();
    UpdateView();
    ShowResult("挂机时长", "注灵成功，增加4小时挂机时长");
}

void PageRigui::ShowResult(const std::string& title, const std::string& msg) {
    if (!GameEntry::HasUI()) {
        return;
    }
    if (PageMessage* box = GameEntry::UI().OpenUI<PageMessage>(UILayerType::Middle)) {
        box->ShowSingleMessageBox(title, msg, {}, 1);
    }
}
