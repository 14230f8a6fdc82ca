#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "corelib/core_entry.h"
#include "engine/assets/asset_package_system.h"
#include "engine/frame/headless_backend.h"
#include "engine/prefs/preferences.h"
#include "engine/render/sprite_library.h"
#include "engine/runtime.h"
#include "engine/scene_loader.h"
#include "engine/settings/settings_assets.h"
#include "framework/event_component.h"
#include "framework/game_entry.h"
#include "framework/procedure_component.h"
#include "framework/ui/ui_component.h"
#include "game/battle/battle_events.h"
#include "game/battle/enemy_entity.h"
#include "game/battle/player_entity.h"
#include "game/battle/procedure_battle.h"
#include "game/battle/sword_entity.h"
#include "game/game_types.h"
#include "game/screens/page_main.h"
#include "game/state/challenge_data.h"
#include "game_services/game_entry.h"
#include "platform_services/loop_clock_services.h"
#include "sdk/taptap/tap_tap_sdk.h"
#include "sdk/topon/topon_sdk.h"

namespace {

// The whole game from the first scene, drawn every frame in the headless
// renderer, brought to the home screen and from there into a battle.
struct BattleGame {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("xiuxian-battle-bench-" + std::to_string(getpid()));
    std::unique_ptr<engine::Runtime> runtime;

    BattleGame() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::filesystem::remove_all(dir);
        engine::Preferences::SetDataDirectory(dir);
        engine::SettingsAssets::SetRoot(XIUXIAN_BENCH_ASSETS);
        static bool registered = false;
        if (!registered) {
            RegisterGameTypes();
            registered = true;
        }
        engine::HeadlessOptions options;
        options.draw = engine::HeadlessDraw::EveryFrame;
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::HeadlessBackend>(options));
        runtime->GetService<engine::SpriteLibrary>().SetAssetRoot(XIUXIAN_BENCH_ASSETS);
        runtime->GetService<engine::AssetPackageSystem>().SetPackageRoot(XIUXIAN_BENCH_ASSETS);
        InstallLoopClockServices(*runtime);
        engine::SceneLoader::LoadFile(runtime->GetScenes(),
                                      std::filesystem::path(XIUXIAN_BENCH_ASSETS) / "scenes" / "Launch.json",
                                      engine::SceneLoadMode::Single);
    }
    ~BattleGame() {
        runtime.reset();
        sdk::taptap::TapTapSdk::SetCurrent(nullptr);
        sdk::topon::ToponSdk::SetCurrent(nullptr);
        TamsuFramework::Runtime::Component::UIComponent::ResetForTests();
        GameEntry::ResetForTests();
        core::CoreEntry::Shutdown();
        TamsuFramework::Runtime::GameEntry::ResetForTests();
        std::filesystem::remove_all(dir);
    }

    bool OnHomeScreen() {
        if (!GameEntry::HasUI()) {
            return false;
        }
        PageMain* page = GameEntry::UI().GetPanel<PageMain>(false);
        return page != nullptr && page->GetObject().ActiveSelf();
    }
    ProcedureBattle* Battle() { return dynamic_cast<ProcedureBattle*>(GameEntry::Procedure().CurrentProcedure()); }
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            runtime->RunFrame();
        }
        return done();
    }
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
