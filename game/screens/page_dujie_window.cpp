#include "game/screens/page_dujie_window.h"

#include <array>
#include <utility>

#include "framework/log.h"
#include "framework/procedure_component.h"
#include "framework/ui/ui_component.h"
#include "game/flow/procedure_game.h"
#include "game/state/game_model.h"
#include "game/state/player_data.h"
#include "game/state/tribulation_rules.h"
#include "game_services/game_entry.h"

namespace {

constexpr engine::Color Met{0, 1, 0, 1};
constexpr engine::Color Unmet{1, 0, 0, 1};

} // namespace

void PageDujieWindow::OnCreate() {
    Tex_30 = Bind<engine::Text>("Tex_30");
    Tex_50 = Bind<engine::Text>("Tex_50");
    Tex_90 = Bind<engine::Text>("Tex_90");
    Btn_Start = Bind<engine::Button>("Btn_Start");
    Btn_Cancel = Bind<engine::Button>("Btn_Cancel");
    AddClickListener(*Btn_Cancel, [] { GameEntry::UI().CloseUI<PageDujieWindow>(); });
    AddClickListener(*Btn_Start, &PageDujieWindow::OnStartButtonClick);
}

void PageDujieWindow::OnOpen() {
    UIBase::OnOpen();
    const std::array<std::pair<engine::Text*, float>, 3> rows{{{Tex_30, tribulation_rules::Rates[0]},
                                                               {Tex_50, tribulation_rules::Rates[1]},
                                                               {Tex_90, tribulation_rules::Rates[2]}}};
    for (const auto& [text, rate] : rows) {
        const bool met = isEnoughXiuwei(rate);
        text->SetColor(met ? Met : Unmet);
        text->SetText(met ? "(已满足)" : "(未满足)");
    }
}

bool PageDujieWindow::isEnoughXiuwei(float rate) const {
    return tribulation_rules::MeetsRate(PlayerData::Instance().xiuwei, GameModel::UpgradeNeedXiuwei(), rate);
}

void PageDujieWindow::OnStartButtonClick() {
    if (!isEnoughXiuwei(tribulation_rules::Rates[0])) {
        // Points spent since the window opened: the gate would refuse now.
        ShowToast("修为不足50%，无法渡劫!");
        return;
    }
    ProcedureGame* game = GameEntry::Procedure().GetProcedure<ProcedureGame>();
    if (game == nullptr) {
        Log::Error("PageDujieWindow: no ProcedureGame to start the tribulation from");
        return;
    }
    game->m_isStartDujie = true;
}
