#pragma once

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_base.h"
#include "game/state/model_events.h"
#include "platform_services/adverts/rewarded_advert_request.h"

// The idle-time screen: the idle-time bank, the time-warp duration and the
// adverts left, with two rewards that each cost a rewarded advert: the time
// warp (the idle income of the warp duration, which then grows by 10
// minutes) and 4 more hours in the bank.
//
// Each button has its own advert request (subscribed once, withdrawn when
// nothing is shown). The page waits for one advert at a time: a press whose
// video is shown ends the other button's wait, and a press that shows
// nothing leaves an open video to pay the press it was shown for, so one
// advert pays one reward, the one of the button that asked for it. A reward
// is applied, saved, shown in a result box, and still applies while the
// page is hidden. While open the texts follow every change of the
// idle-time records (the bank drains a second at a time); a hidden page
// catches up at its next opening.
class PageRigui : public UIBase {
public:
    void OnCreate() override;
    void OnOpen() override;
    void UpdateView() override;

private:
    void OnBackButtonClick();
    void OnQuickIdleButtonClick();
    void OnIncreaseIdleTimeButtonClick();
    void OnToponAdRewardQuickIdle();
    void OnToponAdRewardIncreaseIdleTime();
    void OnRiguiChanged(void* sender, RiguiChangedArgs& e);
    // The press of one button: `other` is the request of the other one.
    static void RequestAdvert(RewardedAdvertRequest& request, RewardedAdvertRequest& other);
    static void ShowResult(const std::string& title, const std::string& msg);

    engine::Text* Tex_AdNumber = nullptr;
    engine::Text* Tex_RemainTime = nullptr;
    engine::Text* Tex_QuickIdleTime = nullptr;
    engine::Button* Btn_IncreaseIdleTime = nullptr;
    engine::Button* Btn_QuickIdle = nullptr;
    engine::Button* Btn_Back = nullptr;

    RewardedAdvertRequest m_quickIdleAdvert{[this] { OnToponAdRewardQuickIdle(); }};
    RewardedAdvertRequest m_increaseIdleTimeAdvert{[this] { OnToponAdRewardIncreaseIdleTime(); }};
};
