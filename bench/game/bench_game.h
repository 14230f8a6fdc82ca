#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "corelib/core_entry.h"
#include "engine/assets/asset_package_system.h"
#include "engine/frame/headless_backend.h"
#include "engine/prefs/preferences.h"
#include "engine/render/sprite_library.h"
#include "engine/runtime.h"
#include "engine/scene_loader.h"
#include "engine/settings/settings_assets.h"
#include "framework/game_entry.h"
#include "framework/ui/ui_component.h"
#include "game/game_types.h"
#include "game/screens/page_main.h"
#include "game_services/game_entry.h"
#include "platform_services/loop_clock_services.h"
#include "sdk/taptap/tap_tap_sdk.h"
#include "sdk/topon/topon_sdk.h"

namespace benchgame {

// The whole game from the first scene, drawn every frame in the headless
// renderer (or only the frames it saves, as `--headless` draws), with the stand-ins answering by the loop's clock, in a
// data folder of its own.
struct Game {
    std::filesystem::path dir;
    std::unique_ptr<engine::Runtime> runtime;

    explicit Game(const std::string& name, engine::HeadlessDraw draw = engine::HeadlessDraw::EveryFrame)
        : dir(std::filesystem::temp_directory_path() / ("xiuxian-" + name + "-bench-" + std::to_string(getpid()))) {
        // Measured without a sound device, as in CI.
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
        options.draw = draw;
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::HeadlessBackend>(options));
        runtime->GetService<engine::SpriteLibrary>().SetAssetRoot(XIUXIAN_BENCH_ASSETS);
        runtime->GetService<engine::AssetPackageSystem>().SetPackageRoot(XIUXIAN_BENCH_ASSETS);
        InstallLoopClockServices(*runtime);
        engine::SceneLoader::LoadFile(runtime->GetScenes(),
                                      std::filesystem::path(XIUXIAN_BENCH_ASSETS) / "scenes" / "Launch.json",
                                      engine::SceneLoadMode::Single);
    }
    ~Game() {
        runtime.reset();
        sdk::taptap::TapTapSdk::SetCurrent(nullptr);
        sdk::topon::ToponSdk::SetCurrent(nullptr);
        TamsuFramework::Runtime::Component::UIComponent::ResetForTests();
        GameEntry::ResetForTests();
        core::CoreEntry::Shutdown();
        TamsuFramework::Runtime::GameEntry::ResetForTests();
        std::filesystem::remove_all(dir);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool OnHomeScreen() {
        if (!GameEntry::HasUI()) {
            return false;
        }
        PageMain* page = GameEntry::UI().GetPanel<PageMain>(false);
        return page != nullptr && page->GetObject().ActiveSelf();
    }
    // Runs frames until `done` (at most `frames` of them); whether it came.
    bool RunUntil(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames && !done(); ++i) {
            runtime->RunFrame();
        }
        return done();
    }
};

} // namespace benchgame
