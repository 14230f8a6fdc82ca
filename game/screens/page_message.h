#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ui/click_event.h"
#include "framework/ui/ui_base.h"
#include "game/state/game_model.h"
#include "platform_services/adverts/rewarded_advert_request.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

// The shared box page of the middle layer: the single message box, the
// offline-reward box and the tribulation compensation box. A caller opens
// the page with OpenUI<PageMessage>(UILayerType::Middle) and then shows one
// box on it; every close hides all three boxes and drops the listeners a
// showing added, so a showing pays or runs its action at most once.
//
// Template fields: "sprites" (background addresses of the single box, by
// box type: 0 the tribulation results, 1 every other box) and
// "textColors" (the single box's text colour on each of those backgrounds).
class PageMessage : public UIBase {
public:
    // Whole hours of absence the offline reward pays at most.
    static constexpr std::int64_t MaxOfflineHours = GameModel::MaxOfflineHours;

    void OnCreate() override;
    void OnOpen() override;
    void OnClose() override;

    // Confirming closes the page, then runs `action` (which may be empty).
    // A box shown over an unconfirmed one replaces its title, text,
    // background and action. An unknown `type` keeps the background and
    // logs an error.
    void ShowSingleMessageBox(const std::string& title, const std::string& msg, std::function<void()> action, int type);
    // Opens the message page on the middle layer with that box: how a
    // procedure or another page tells its result. False, showing nothing,
    // when there is no screen manager or no message page; the caller then
    // goes on without the confirmation.
    static bool OpenSingleMessageBox(const std::string& title, const std::string& msg, std::function<void()> action,
                                     int type);
    // One hour of idle income per whole hour since the last save, at most
    // MaxOfflineHours; closes the page instead when less than an hour has
    // passed (or the last save lies in the future).
    void ShowOfflineMessageBox();
    void ShowDujieFailedMessageBox();

    void ReadFields(engine::FieldReader& fields) override;

    // The amount of the last offline claim; 0 until then.
    std::int64_t xiuwei = 0;

private:
    void OnGetButtonClick(std::int64_t amount, int x);
    void OnCompensatedButtonClick();
    void OnToponAdRewardCompensated();
    void OnToponAdRewardGet();

    void ClosePage();

    engine::Text* Tex_Title = nullptr;
    engine::Text* Tex_SingleMessage = nullptr;
    engine::Button* Btn_Ok = nullptr;
    engine::Image* Img_Bg = nullptr;
    std::vector<std::string> sprites;
    engine::SceneObject* SingleMessageBox = nullptr;
    engine::Text* Tex_OfflineMessage = nullptr;
    engine::Button* Btn_Get = nullptr;
    engine::Button* Btn_DoubleGet = nullptr;
    engine::SceneObject* OfflineMessageBox = nullptr;
    engine::Button* Btn_Cancel = nullptr;
    engine::Button* Btn_Compensated = nullptr;
    engine::SceneObject* DujieFailedMessageBox = nullptr;

    std::vector<engine::Color> m_textColors;
    // The single box's height with a text (the template's) and without one
    // ("compactHeight"; 0 keeps the one height): an empty text must not
    // leave a blank panel between the title and the button.
    float m_singleBoxHeight = 0;
    float m_compactHeight = 0;
    bool m_bound = false;
    // The close listener and the action Btn_Ok holds now (0: none).
    engine::ClickEvent::ListenerId m_okCloseId = 0;
    engine::ClickEvent::ListenerId m_okActionId = 0;
    // The adverts the double claim and the compensation wait for; they end
    // with the page.
    RewardedAdvertRequest m_doubleGetAdvert{[this] { OnToponAdRewardGet(); }};
    RewardedAdvertRequest m_compensationAdvert{[this] { OnToponAdRewardCompensated(); }};
};
