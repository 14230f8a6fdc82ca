#include <exception>
#include <filesystem>
#include <iostream>

#include "app/backend_choice.h"
#include "app/options.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/render/window_backend.h"
#include "engine/runtime.h"
#include "engine/scene_loader.h"
#include "framework/framework_types.h"

namespace {

int Run(const AppOptions& options) {
    if (options.seed) {
        engine::Random::Seed(*options.seed);
    }
    RegisterFrameworkTypes();

    engine::Runtime runtime(MakeBackend(options));
    PrepareDrawing(runtime, options);

    std::filesystem::path scene = std::filesystem::path(options.assets) / "scenes" / (options.firstScene + ".json");
    engine::SceneLoader::LoadFile(runtime.GetScenes(), scene, engine::SceneLoadMode::Single);
    runtime.Run(options.frames);
    runtime.Shutdown();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    AppOptions options;
    switch (ParseOptions(argc, argv, options)) {
    case ParseOutcome::ExitOk:
        return 0;
    case ParseOutcome::ExitUsage:
        return 2;
    case ParseOutcome::Run:
        break;
    }
    try {
        return Run(options);
    } catch (const engine::NoDisplayError&) {
        std::cerr << "xiuxian: " << NoDisplayHint << '\n';
        return 1;
    } catch (const std::exception& e) {
        // One line that says what failed, never a crash.
        std::cerr << "xiuxian: " << e.what() << '\n';
        return 1;
    }
}
