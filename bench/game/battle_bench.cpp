#include <algorithm>

#include <benchmark/benchmark.h>

#include "bench/game/bench_game.h"
#include "framework/event_component.h"
#include "framework/procedure_component.h"
#include "game/battle/battle_events.h"
#include "game/battle/enemy_entity.h"
#include "game/battle/player_entity.h"
#include "game/battle/procedure_battle.h"
#include "game/battle/sword_entity.h"
#include "game/state/challenge_data.h"

namespace {

// The game brought to the home screen and from there into a battle.
struct BattleGame : benchgame::Game {
    BattleGame() : Game("battle") {}

    ProcedureBattle* Battle() { return dynamic_cast<ProcedureBattle*>(GameEntry::Procedure().CurrentProcedure()); }
    // In a battle with its fighters in place, a tier high enough that
    // nothing is decided while it is measured.
    bool EnterBattle() {
        if (!RunUntil([this] { return OnHomeScreen(); })) {
            return false;
        }
        ChallengeData::Instance().TierNumber = 100000;
        GameEntry::Event().FireNow(nullptr, EnterBattleArgs::Create());
        return RunUntil([this] { return Battle() != nullptr && Battle()->playerEntity; });
    }
};

// One drawn frame of a battle with up to `swords` player swords in flight:
// the ones that land are thrown again, so the count holds. The
// enemy's bar is stopped so that its throw does not end the battle.
void BM_BattleFrameWithSwordsInFlight(benchmark::State& state) {
    BattleGame game;
    if (!game.EnterBattle()) {
        state.SkipWithError("the battle never started");
        return;
    }
    EnemyEntity& enemy = *game.Battle()->enemyEntity.Get();
    PlayerEntity& player = *game.Battle()->playerEntity.Get();
    enemy.m_atkTween.Pause();
    const auto wanted = static_cast<std::size_t>(state.range(0));
    auto inFlight = [&] { return game.runtime->GetScenes().FindAll<SwordEntity>().size(); };
    // A few throws a frame, so the swords fly spread out along their way
    // rather than in one bunch that lands at once.
    auto topUp = [&] {
        for (std::size_t n = inFlight(), thrown = 0; n < wanted && thrown < 4; ++n, ++thrown) {
            player.AttakEnemey();
        }
    };
    for (int i = 0; i < 60; ++i) {
        topUp();
        game.runtime->RunFrame();
    }
    double seen = 0;
    for (auto _ : state) {
        topUp();
        game.runtime->RunFrame();
        seen += static_cast<double>(inFlight());
    }
    state.counters["swords_in_flight"] = seen / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["enemy_hp_left"] = enemy.Hp;
}
BENCHMARK(BM_BattleFrameWithSwordsInFlight)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond);

// The home screen's frame, drawn, for comparison.
void BM_HomeFrameBesideTheBattle(benchmark::State& state) {
    BattleGame game;
    if (!game.RunUntil([&] { return game.OnHomeScreen(); })) {
        state.SkipWithError("the home screen never opened");
        return;
    }
    for (auto _ : state) {
        game.runtime->RunFrame();
    }
}
BENCHMARK(BM_HomeFrameBesideTheBattle)->Unit(benchmark::kMillisecond);

} // namespace
