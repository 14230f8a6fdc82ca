/*
 * Shows one of three boxes on a shared page and turns presses on their buttons into credited
 * points, an advert request or a caller's action. OnCreate binds the widgets and adds the two
 * listeners that stay; the showing methods fill in texts and add listeners for that showing alone.
 * The handlers end in ClosePage, and OnClose then hides the boxes and removes the listeners of the
 * showing. The advert requests belong to the page, not to a box, so a reward can arrive after the
 * box is gone.
 */
#include "game/screens/page_message.h"

#include <fmt/format.h>

#include "engine/field_reader.h"
#include "engine/render/color_names.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/log.h"
#include "framework/ui/ui_component.h"
#include "game/state/local_date_time.h"
#include "game_services/game_entry.h"

namespace {

// A press that began on a box must not click once the box is gone: the
// press holds a copy of the listeners a close has just dropped.
void CancelPress(engine::Button* button) {
    if (button != nullptr && button->IsPressed()) {
        button->EndPress(engine::PressEnd::Cancel);
    }
}

} // namespace

void PageMessage::ReadFields(engine::FieldReader& fields) {
    UIBase::ReadFields(fields);
    fields.Read("sprites", sprites);
    fields.Read("compactHeight", m_compactHeight);
    std::vector<std::string> colors;
    fields.Read("textColors", colors);
    // Cleared first, so a second read does not append to the first. The order is kept because
    // ShowSingleMessageBox uses one index for both sprites and m_textColors.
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
    if (auto* rect = SingleMessageBox->GetBehaviour<engine::RectTransform>()) {
        // Measured before any showing can shrink the box; taken later, it could be the compact
        // height.
        m_singleBoxHeight = rect->Size().y;
    }
    Tex_OfflineMessage = Bind<engine::Text>("Tex_OfflineMessage");
    Btn_Get = Bind<engine::Button>("Btn_Get");
    Btn_DoubleGet = Bind<engine::Button>("Btn_DoubleGet");
    OfflineMessageBox = &BindObject("OfflineMessageBox");
    Btn_Cancel = Bind<engine::Button>("Btn_Cancel");
    Btn_Compensated = Bind<engine::Button>("Btn_Compensated");
    DujieFailedMessageBox = &BindObject("DujieFailedMessageBox");
    // Set after the last bind, so OnOpen and OnClose leave the widgets alone if creation stopped
    // part-way.
    m_bound = true;

    AddClickListener(*Btn_Cancel, &PageMessage::ClosePage);
    AddClickListener(*Btn_Compensated, &PageMessage::OnCompensatedButtonClick);
}

void PageMessage::OnOpen() {
    UIBase::OnOpen();
    // A non-zero id means the close is attached already, so opening twice does not add it twice.
    if (m_bound && m_okCloseId == 0) {
        m_okCloseId = AddClickListener(*Btn_Ok, &PageMessage::ClosePage);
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
        // The ids must go with the listeners: a stale m_okCloseId would make the next opening skip
        // the close, and Btn_Ok would no longer close the page. Btn_Cancel and Btn_Compensated
        // keep their listeners, since only OnCreate adds them.
        m_okCloseId = 0;
        m_okActionId = 0;
    }
    UIBase::OnClose();
}

void PageMessage::ShowSingleMessageBox(const std::string& title, const std::string& msg, std::function<void()> action,
                                       int type) {
    SingleMessageBox->SetActive(true);
    Tex_Title->SetText(title);
    Tex_SingleMessage->SetText(msg);
    if (auto* rect = SingleMessageBox->GetBehaviour<engine::RectTransform>(); rect != nullptr && m_compactHeight > 0) {
        rect->SetSize({rect->Size().x, msg.empty() ? m_compactHeight : m_singleBoxHeight});
    }

    // Only the box on display may act: an unconfirmed earlier box's action
    // goes, and the close stays in front of the new one.
    engine::ClickEvent& click = Btn_Ok->OnClick();
    if (m_okActionId != 0) {
        click.RemoveListener(m_okActionId);
        m_okActionId = 0;
    }
    if (m_okCloseId == 0) {
        m_okCloseId = AddClickListener(*Btn_Ok, &PageMessage::ClosePage);
    }
    // The close runs first and drops this listener too, but the action still runs because the
    // press works through its own copy.
    if (action) {
        m_okActionId = click.AddListener(std::move(action));
    }

    // The box already has its text and action here, so a wrong type costs only the background and
    // text colour. With two sprites, types 0 and 1 pass, while 2 and -1 are logged.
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

bool PageMessage::OpenSingleMessageBox(const std::string& title, const std::string& msg, std::function<void()> action,
                                       int type) {
    PageMessage* box = GameEntry::HasUI() ? GameEntry::UI().OpenUI<PageMessage>(UILayerType::Middle) : nullptr;
    if (box == nullptr) {
        return false;
    }
    box->ShowSingleMessageBox(title, msg, std::move(action), type);
    return true;
}

void PageMessage::ShowOfflineMessageBox() {
    const std::optional<GameModel::OfflineReward> reward = GameModel::OfflineRewardAt(LocalDateTime::Now());
    if (!reward) {
        ClosePage();
        return;
    }
    Tex_OfflineMessage->SetText(fmt::format(
        "在离线的这段时间，累计挂机<color=green>{0}小时</color>，获得修为<color=green>{1}</color>点，是否领取？",
        reward->hours, reward->total));

    // A second showing replaces the first one's claims instead of adding to
    // them, so one press never pays two totals.
    Btn_Get->OnClick().RemoveAllListeners();
    Btn_DoubleGet->OnClick().RemoveAllListeners();
    // The total is bound now, so the press claims the figure the player read, even if another hour
    // has passed since.
    AddClickListener(*Btn_Get, &PageMessage::OnGetButtonClick, reward->total, 1);
    AddClickListener(*Btn_DoubleGet, &PageMessage::OnGetButtonClick, reward->total, 2);
    OfflineMessageBox->SetActive(true);
}

void PageMessage::ShowDujieFailedMessageBox() {
    DujieFailedMessageBox->SetActive(true);
}

void PageMessage::OnGetButtonClick(std::int64_t amount, int x) {
    xiuwei = amount;
    if (x == 1) {
        GameModel::ClaimOfflineReward(xiuwei, GameModel::OfflineClaim::Single, LocalDateTime::Now());
    } else {
        // The double amount is paid here whatever the advert does; its
        // reward only ends the wait (see OnToponAdRewardGet).
        m_doubleGetAdvert.Request();
        // Passes the parameter because the advert's reward callback sets xiuwei to 0. The amount
        // is not doubled here: for a total of 500, 500 goes in, marked Double.
        GameModel::ClaimOfflineReward(amount, GameModel::OfflineClaim::Double, LocalDateTime::Now());
    }
    ClosePage();
}

void PageMessage::OnCompensatedButtonClick() {
    m_compensationAdvert.Request();
    ClosePage();
}

void PageMessage::OnToponAdRewardCompensated() {
    // The requirement is looked up when the reward arrives, not when the button was pressed.
    GameModel::AddXiuwei(GameModel::UpgradeNeedXiuwei(), XiuweiCause::Compensation);
}

void PageMessage::OnToponAdRewardGet() {
    // The double claim has credited twice the amount already; crediting it
    // again here would pay four times the reward.
    xiuwei = 0;
}

void PageMessage::ClosePage() {
    if (GameEntry::HasUI()) {
        GameEntry::UI().CloseUI<PageMessage>();
    } else {
        // Without a screen manager the boxes must still be hidden and the listeners dropped.
        OnClose();
    }
}
