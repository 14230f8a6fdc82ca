#include "game/screens/page_message.h"

#include <fmt/format.h>

#include "corelib/event_handler.h"
#include "engine/field_reader.h"
#include "engine/render/color_names.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/event_component.h"
#include "framework/game_entry.h"
#include "framework/log.h"
#include "framework/ui/ui_component.h"
#include "game/screens/page_main.h"
#include "game/state/local_date_time.h"
#include "game/state/player.h"
#include "game/state/player_data.h"
#include "game/state/rigui_data.h"
#include "game/state/saturating.h"
#include "game/state/time_span.h"
#include "game_services/game_entry.h"
#include "platform_services/adverts/topon_ad_helper.h"
#include "platform_services/adverts/topon_ad_reward_args.h"

namespace {

using TamsuFramework::Runtime::EventComponent;

constexpr std::int64_t TicksPerHour = TimeSpan::FromHours(1).Ticks();

// A press that began on a box must not click once the box is gone: the
// press holds a copy of the listeners a close has just dropped.
void CancelPress(engine::Button* button) {
    if (button != nullptr && button->IsPressed()) {
        button->EndPress(engine::PressEnd::Cancel);
    }
}

// Null once the event component is gone (at shutdown), unlike GameEntry::Event().
EventComponent* Events() {
    return TamsuFramework::Runtime::GameEntry::GetComponent<EventComponent>();
}

} // namespace

template <auto Handler> bool PageMessage::IsWaiting() {
    EventComponent* events = Events();
    return events != nullptr && events->Check(ToponAdRewardArgs::EventId(), core::EventHandler::Bind<Handler>(this));
}

template <auto Handler> void PageMessage::RequestAdvert() {
    EventComponent* events = Events();
    if (events == nullptr) {
        Log::Error("PageMessage: no event component to wait for the advert's reward");
        return;
    }
    // Subscribing a handler twice is refused by the event component.
    if (!IsWaiting<Handler>()) {
        events->Subscribe(ToponAdRewardArgs::EventId(), core::EventHandler::Bind<Handler>(this));
    }
    if (!ToponAdHelper::PlayAd(ToponAdHelper::AdScenarioId)) {
        // Nothing will pay for this request: a handler left waiting would
        // take the reward of the next advert someone else asks for.
        Withdraw<Handler>();
    }
}

template <auto Handler> void PageMessage::Withdraw() {
    if (IsWaiting<Handler>()) {
        Events()->Unsubscribe(ToponAdRewardArgs::EventId(), core::EventHandler::Bind<Handler>(this));
    }
}

void PageMessage::ReadFields(engine::FieldReader& fields) {
    UIBase::ReadFields(fields);
    fields.Read("sprites", sprites);
    std::vector<std::string> colors;
    fields.Read("textColors", colors);
    m_textColors.clear();
    for (const std::string& text : colors) {
        std::optional<engine::Color> color = engine::ParseColor(text);
        if (!color) {
            fields.Fail("textColors", "'" + text + "' is not a colour");
        }
        m_textColors.push_back(*color);
    }
}

void PageMessage::OnCreate() {
    Tex_Title = Bind<engine::Text>("Tex_Title");
    Tex_SingleMessage = Bind<engine::Text>("Tex_SingleMessage");
    Btn_Ok = Bind<engine::Button>("Btn_Ok");
    Img_Bg = Bind<engine::Image>("Img_Bg");
    SingleMessageBox = &BindObject("SingleMessageBox");
    Tex_OfflineMessage = Bind<engine::Text>("Tex_OfflineMessage");
    Btn_Get = Bind<engine::Button>("Btn_Get");
    Btn_DoubleGet = Bind<engine::Button>("Btn_DoubleGet");
    OfflineMessageBox = &BindObject("OfflineMessageBox");
    Btn_Cancel = Bind<engine::Button>("Btn_Cancel");
    Btn_Compensated = Bind<engine::Button>("Btn_Compensated");
    DujieFailedMessageBox = &BindObject("DujieFailedMessageBox");
    m_bound = true;

    m_closeListener = [this] { ClosePage(); };
    Btn_Cancel->OnClick().AddListener([this] { ClosePage(); });
    Btn_Compensated->OnClick().AddListener([this] { OnCompensatedButtonClick(); });
}

void PageMessage::OnOpen() {
    UIBase::OnOpen();
    if (m_bound && m_okCloseId == 0) {
        m_okCloseId = Btn_Ok->OnClick().AddListener(m_closeListener);
    }
}

void PageMessage::OnClose() {
    if (m_bound) {
        DujieFailedMessageBox->SetActive(false);
        OfflineMessageBox->SetActive(false);
        SingleMessageBox->SetActive(false);
        for (engine::Button* button : {Btn_Ok, Btn_Get, Btn_DoubleGet, Btn_Cancel, Btn_Compensated}) {
            CancelPress(button);
        }
        Btn_Ok->OnClick().RemoveAllListeners();
        Btn_Get->OnClick().RemoveAllListeners();
        Btn_DoubleGet->OnClick().RemoveAllListeners();
        m_okCloseId = 0;
        m_okActionId = 0;
    }
    UIBase::OnClose();
}

void PageMessage::OnCloseAndDestory() {
    // The event component keeps a plain pointer to a subscribed page.
    Withdraw<&PageMessage::OnToponAdRewardGet>();
    Withdraw<&PageMessage::OnToponAdRewardCompensated>();
}

void PageMessage::ShowSingleMessageBox(const std::string& title, const std::string& msg, std::function<void()> action,
                                       int type) {
    SingleMessageBox->SetActive(true);
    Tex_Title->SetText(title);
    Tex_SingleMessage->SetText(msg);

    // Only the box on display may act: an unconfirmed earlier box's action
    // goes, and the close stays in front of the new one.
    engine::ClickEvent& click = Btn_Ok->OnClick();
    if (m_okActionId != 0) {
        click.RemoveListener(m_okActionId);
        m_okActionId = 0;
    }
    if (m_okCloseId == 0) {
        m_okCloseId = click.AddListener(m_closeListener);
    }
    if (action) {
        m_okActionId = click.AddListener(std::move(action));
    }

    if (type < 0 || static_cast<std::size_t>(type) >= sprites.size()) {
        Log::Error("PageMessage: no background for box type " + std::to_string(type) + " (the template has " +
                   std::to_string(sprites.size()) + ")");
        return;
    }
    const auto index = static_cast<std::size_t>(type);
    Img_Bg->SetSpriteAddress(sprites[index]);
    if (index < m_textColors.size()) {
        Tex_SingleMessage->SetColor(m_textColors[index]);
    }
}

void PageMessage::ShowOfflineMessageBox() {
    // Integer division truncates toward zero, so a last save in the future
    // (a clock set back) counts as no absence at all.
    std::int64_t h = (LocalDateTime::Now() - RiguiData::Instance().lastQuitTime).Ticks() / TicksPerHour;
    if (h <= 0) {
        ClosePage();
        return;
    }
    if (h > MaxOfflineHours) {
        h = MaxOfflineHours;
    }
    const std::int64_t total = points::Mul(GameEntry::GetBuildRewardXiuweiByMinute(60), h);
    Tex_OfflineMessage->SetText(fmt::format(
        "在离线的这段时间，累计挂机<color=green>{0}小时</color>，获得修为<color=green>{1}</color>点，是否领取？", h,
        total));

    // A second showing replaces the first one's claims instead of adding to
    // them, so one press never pays two totals.
    Btn_Get->OnClick().RemoveAllListeners();
    Btn_DoubleGet->OnClick().RemoveAllListeners();
    Btn_Get->OnClick().AddListener([this, total] { OnGetButtonClick(total, 1); });
    Btn_DoubleGet->OnClick().AddListener([this, total] { OnGetButtonClick(total, 2); });
    OfflineMessageBox->SetActive(true);
}

void PageMessage::ShowDujieFailedMessageBox() {
    DujieFailedMessageBox->SetActive(true);
}

void PageMessage::OnGetButtonClick(std::int64_t amount, int x) {
    xiuwei = amount;
    PlayerData& player = PlayerData::Instance();
    if (x == 1) {
        player.xiuwei = points::Add(player.xiuwei, xiuwei);
        RiguiData::Instance().lastQuitTime = LocalDateTime::Now();
        RefreshHome();
    } else {
        // The double amount is paid here whatever the advert does; its
        // reward only ends the wait (see OnToponAdRewardGet).
        RequestAdvert<&PageMessage::OnToponAdRewardGet>();
        player.xiuwei = points::Add(player.xiuwei, points::Mul(amount, x));
    }
    ClosePage();
}

void PageMessage::OnCompensatedButtonClick() {
    RequestAdvert<&PageMessage::OnToponAdRewardCompensated>();
    ClosePage();
}

void PageMessage::OnToponAdRewardCompensated(void*, EventArgBase&) {
    PlayerData& player = PlayerData::Instance();
    player.xiuwei = points::Add(player.xiuwei, Player::UpgradeNeedXiuwei());
    RefreshHome();
    Withdraw<&PageMessage::OnToponAdRewardCompensated>();
}

void PageMessage::OnToponAdRewardGet(void*, EventArgBase&) {
    // The double claim has credited twice the amount already; crediting it
    // again here would pay four times the reward.
    Withdraw<&PageMessage::OnToponAdRewardGet>();
    xiuwei = 0;
}

void PageMessage::ClosePage() {
    if (GameEntry::HasUI()) {
        GameEntry::UI().CloseUI<PageMessage>();
    } else {
        OnClose();
    }
}

void PageMessage::RefreshHome() {
    if (!GameEntry::HasUI()) {
        return;
    }
    if (PageMain* page = GameEntry::UI().GetPanel<PageMain>(false)) {
        page->UpdateView();
    }
}
