#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/headless_input.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "framework/event_component.h"
#include "game/battle/battle_events.h"
#include "game/battle/enemy_entity.h"
#include "game/battle/player_entity.h"
#include "game/battle/procedure_battle.h"
#include "game/battle/sword_entity.h"
#include "game/state/challenge_data.h"
#include "game/state/player_data.h"
#include "tests/game/flow/flow_fixture.h"

namespace battletest {

// The whole game on the loop's 1/30 s clock, signed in and in the main
// game, from where a test enters battles as the challenge screen does.
class BattleTest : public flowtest::FlowTest {
protected:
    BattleTest() {
        Start("accept");
        RunSeconds(3);
        EXPECT_EQ(Procedure(), "ProcedureGame");
        log.Clear();
    }

    // Fires the enter event and runs until the fighters are in place; the
    // enemy's bar starts filling in that frame.
    ProcedureBattle& EnterBattle(int tier) {
        ChallengeData::Instance().TierNumber = tier;
        GameEntry::Event().FireNow(nullptr, EnterBattleArgs::Create());
        for (int i = 0; i < 60 && (Battle() == nullptr || !Battle()->playerEntity); ++i) {
            RunFrames(1);
        }
        EXPECT_NE(Battle(), nullptr);
        readyAt = runtime->GetTime().ScaledTime();
        return *Battle();
    }
    ProcedureBattle* Battle() { return dynamic_cast<ProcedureBattle*>(GameEntry::Procedure().CurrentProcedure()); }
    PlayerEntity* Player() { return Battle() != nullptr ? Battle()->playerEntity.Get() : nullptr; }
    EnemyEntity* Enemy() { return Battle() != nullptr ? Battle()->enemyEntity.Get() : nullptr; }

    std::vector<SwordEntity*> Swords(int type) {
        std::vector<SwordEntity*> found;
        for (SwordEntity* sword : Scenes().FindAll<SwordEntity>()) {
            if (sword->type == type) {
                found.push_back(sword);
            }
        }
        return found;
    }

    // Runs `seconds`, noting every frame in which the enemy's swords grew in
    // number: the times of its throws, from the battle's start.
    void RunWatchingThrows(double seconds) {
        const double end = runtime->GetTime().ScaledTime() + seconds;
        std::size_t before = Swords(1).size();
        while (runtime->GetTime().ScaledTime() + 1e-9 < end) {
            RunFrames(1);
            const std::size_t now = Swords(1).size();
            if (now > before) {
                enemyThrows.push_back(runtime->GetTime().ScaledTime() - readyAt);
            }
            before = now;
        }
    }

    void Tap(engine::Vec2 canvasPoint = {0, 0}) {
        auto& input = runtime->GetService<engine::HeadlessInput>();
        input.QueueTap(canvasPoint);
        while (!input.Idle()) {
            RunFrames(1);
        }
    }

    // Taps until the enemy has died (at most `taps`).
    void TapUntilWon(int taps) {
        for (int i = 0; i < taps && Battle() != nullptr && !Battle()->IsDecided(); ++i) {
            Tap();
        }
        RunSeconds(0.5);
    }

    void Confirm() {
        PageMessage* page = GameEntry::UI().GetPanel<PageMessage>(false);
        ASSERT_NE(page, nullptr);
        engine::SceneObject* ok = page->GetObject().Find("SingleMessageBox/Btn_Ok");
        ASSERT_NE(ok, nullptr);
        ok->GetBehaviour<engine::Button>()->Click();
    }

    // The store as the next run would open it.
    std::unique_ptr<engine::PreferenceStore> Stored() {
        return std::make_unique<engine::PreferenceStore>(dataDir.Path() / "prefs.sqlite3");
    }

    double readyAt = 0;
    std::vector<double> enemyThrows;
};

} // namespace battletest
