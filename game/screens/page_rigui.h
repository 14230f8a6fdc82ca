#pragma once

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/event_arg_base.h"
#include "framework/ui/ui_base.h"

// The idle-time screen: the idle-time bank, the time-warp duration and the
// adverts left, with two rewards that each cost a rewarded advert: the time
// warp (the idle income of the warp duration, which then grows by 10
// minutes) and 4 more hours in the bank.
//
// A press subscribes that button's reward handler once and asks for an
// advert; when the advert service shows nothing the handler is withdrawn
// again, so no handler is left waiting to take a later advert's reward. The
// page waits for one advert at a time: a press while a video is open for
// the other button replaces that request only when a new video is shown,
// so one advert pays one reward, the one of the button that asked for it.
// A reward is applied, saved, shown in a result box, and ends the wait; it
// still applies while the page is hidden.
class PageRigui : public UIBase {
public:
    void OnCreate() override;
    void OnOpen() override;
    void UpdateView() override;

protected:
    void OnCloseAndDestory() override;

private:
    void OnQuickIdleButtonClick();
    void OnIncreaseIdleTimeButtonClick();
    void OnToponAdRewardQuickIdle(void* sender, EventArgBase& e);
    void OnToponAdRewardIncreaseIdleTime(void* sender, EventArgBase& e);

    template <auto Handler> bool IsWaiting();
    template <auto Handler> void Subscribe();
    template <auto Handler> void RequestAdvert();
    template <auto Handler> void Withdraw();
    static void ShowResult(const std::string& title, const std::string& msg);

    engine::Text* Tex_AdNumber = nullptr;
    engine::Text* Tex_RemainTime = nullptr;
    engine::Text* Tex_QuickIdleTime = nullptr;
    engine::Button* Btn_IncreaseIdleTime = nullptr;
    engine::Button* Btn_QuickIdle = nullptr;
    engine::Button* Btn_Back = nullptr;
};
