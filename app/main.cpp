#include <exception>
#include <filesystem>
#include <iostream>

#include "app/options.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/scene_loader.h"
#include "framework/framework_types.h"

namespace {

int Run(const AppOptions& options) {
    if (options.seed) {
        engine::Random::Seed(*options.seed);
    }
    RegisterFrameworkTypes();

    std::unique_ptr<engine::Backend> backend;
    if (options.headless) {
        backend = std::make_unique<engine::VirtualClockBackend>();
    } else {
        backend = std::make_unique<engine::RealtimeBackend>();
    }
    engine::Runtime runtime(std::move(backend));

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
    } catch (const std::exception& e) {
        // One line that says what failed, never a crash.
        std::cerr << "xiuxian: " << e.what() << '\n';
        return 1;
    }
}
