#include "game/screens/page_challenge.h"

#include <optional>
#include <string>

#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/event_component.h"
#include "framework/ui/ui_component.h"
#include "game/battle/battle_events.h"
#include "game/state/challenge_data.h"
#include "game/state/challenge_rules.h"
#include "game_services/game_entry.h"

void PageChallenge::OnCreate() {
    Tex_TopTitle = Bind<engine::Text>("Tex_TopTitle");
    Tex_MidTitle = Bind<engine::Text>("Tex_MidTitle");
    Tex_LowTitle = Bind<engine::Text>("Tex_LowTitle");
    Tex_TopReward = Bind<engine::Text>("Tex_TopReward");
    Tex_MidReward = Bind<engine::Text>("Tex_MidReward");
    Tex_LowReward = Bind<engine::Text>("Tex_LowReward");
    Img_Pass = Bind<engine::Image>("Img_Pass");
    Btn_MidEnter = Bind<engine::Button>("Btn_MidEnter");
    Btn_LowEnter = Bind<engine::Button>("Btn_LowEnter");
    Btn_Back = FindWidget<engine::Button>("Btn_Back");
    m_rows = {Tex_TopTitle->GetObject().Parent(), Tex_MidTitle->GetObject().Parent(),
              Tex_LowTitle->GetObject().Parent()};
    AddClickListener(*Btn_LowEnter, &PageChallenge::EnterBattle);
    AddClickListener(*Btn_MidEnter, &PageChallenge::EnterBattle);
    if (Btn_Back != nullptr) {
        AddClickListener(*Btn_Back, &PageChallenge::OnBackButtonClick);
    }
}

void PageChallenge::OnOpen() {
    UIBase::OnOpen();
    const ChallengeRules::Rows rows = ChallengeRules::RowsFor(ChallengeData::Instance().TierNumber);
    Btn_MidEnter->GetObject().SetActive(rows.midEnter);
    // A row that cannot be entered yet says so rather than standing empty.
    if (engine::Text* midLocked = FindWidget<engine::Text>("Tex_MidLocked")) {
        midLocked->GetObject().SetActive(!rows.midEnter);
    }
    Img_Pass->GetObject().SetActive(rows.pass);
    Btn_LowEnter->GetObject().SetActive(rows.lowEnter);
    UpdateView();
}

void PageChallenge::UpdateView() {
    UIBase::UpdateView();
    const ChallengeRules::Rows rows = ChallengeRules::RowsFor(ChallengeData::Instance().TierNumber);
    const std::array<engine::Text*, 3> titles{Tex_TopTitle, Tex_MidTitle, Tex_LowTitle};
    const std::array<engine::Text*, 3> rewards{Tex_TopReward, Tex_MidReward, Tex_LowReward};
    std::array<std::optional<std::int64_t>, 3> paid;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        titles[i]->SetText("第" + std::to_string(rows.tiers[i]) + "关");
    }
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        paid[i] = ChallengeRules::Reward(rows.tiers[i]);
        rewards[i]->SetText("感悟" + std::to_string(paid[i].value_or(0)) + "点修为");
    }
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i] != nullptr) {
            m_rows[i]->SetActive(paid[i].has_value());
        }
    }
}

void PageChallenge::EnterBattle() {
    GameEntry::Event().FireNow(this, EnterBattleArgs::Create());
}

void PageChallenge::OnBackButtonClick() {
    GameEntry::UI().CloseUI<PageChallenge>();
}
