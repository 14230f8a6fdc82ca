/*
 * Turns two buttons into rewarded adverts and their rewards into changes of the idle-time records.
 * A press goes through RequestAdvert; later the advert's callback applies the reward through
 * rigui_rules and reports it in a message box. The texts are never changed by the handlers
 * themselves: UpdateView redraws them from RiguiData at opening and at each announced change.
 */
#include "game/screens/page_rigui.h"

#include <fmt/format.h>

#include "framework/ui/ui_component.h"
#include "game/screens/page_message.h"
#include "game/state/rigui_data.h"
#include "game/state/rigui_rules.h"
#include "game_services/game_entry.h"

void PageRigui::OnCreate() {
    Tex_AdNumber = Bind<engine::Text>("Tex_AdNumber");
    Tex_RemainTime = Bind<engine::Text>("Tex_RemainTime");
    Tex_QuickIdleTime = Bind<engine::Text>("Tex_QuickIdleTime");
    Btn_IncreaseIdleTime = Bind<engine::Button>("Btn_IncreaseIdleTime");
    Btn_QuickIdle = Bind<engine::Button>("Btn_QuickIdle");
    Btn_Back = Bind<engine::Button>("Btn_Back");
    AddClickListener(*Btn_Back, &PageRigui::OnBackButtonClick);
    AddClickListener(*Btn_IncreaseIdleTime, &PageRigui::OnIncreaseIdleTimeButtonClick);
    AddClickListener(*Btn_QuickIdle, &PageRigui::OnQuickIdleButtonClick);
}

void PageRigui::OnOpen() {
    UIBase::OnOpen();
    // Subscribed before the first refresh and only while open, so the page must redraw itself here
    // to pick up what changed while it was hidden.
    SubscribeWhileOpen<&PageRigui::OnRiguiChanged>();
    UpdateView();
}

void PageRigui::OnRiguiChanged(void*, RiguiChangedArgs&) {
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

void PageRigui::OnBackButtonClick() {
    GameEntry::UI().CloseUI<PageRigui>();
}

void PageRigui::OnQuickIdleButtonClick() {
    RequestAdvert(m_quickIdleAdvert, m_increaseIdleTimeAdvert);
}

void PageRigui::OnIncreaseIdleTimeButtonClick() {
    RequestAdvert(m_increaseIdleTimeAdvert, m_quickIdleAdvert);
}

// Both handlers share this with the arguments swapped. With no adverts left it stops before either
// request is touched, so a wait already running goes on.
void PageRigui::RequestAdvert(RewardedAdvertRequest& request, RewardedAdvertRequest& other) {
    if (!rigui_rules::AdvertsLeft()) {
        ShowToast("今日广告已达上限!");
        return;
    }
    // A video shown for this press is the one that pays; while another is
    // still open nothing is shown, and that one pays its own press.
    if (request.Request()) {
        other.Withdraw();
    }
}

void PageRigui::OnToponAdRewardQuickIdle() {
    // The amount has to come from the rule itself, because applying it also lengthens the warp;
    // computed afterwards it would not match what was paid.
    const std::int64_t reward = rigui_rules::ApplyQuickIdle();
    ShowResult("时光跃迁", fmt::format("快速修炼成功，获得修为{0}点", reward));
}

void PageRigui::OnToponAdRewardIncreaseIdleTime() {
    rigui_rules::ApplyIncreaseIdleTime();
    ShowResult("挂机时长", "注灵成功，增加4小时挂机时长");
}

void PageRigui::ShowResult(const std::string& title, const std::string& msg) {
    // The reward is applied and saved already; without a box it only goes untold.
    PageMessage::OpenSingleMessageBox(title, msg, {}, 1);
}
