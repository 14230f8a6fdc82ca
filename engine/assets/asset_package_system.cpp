/*
 * Keeps the named packages and the importer table of one runtime, and decides when asynchronous
 * work is reported as finished. Schedule stamps a callback with a due frame and queues it; the
 * AssetLoads step added in the constructor runs the callbacks that are due and keeps the rest.
 * Scene unloads bypass that queue and finish through a small coroutine at the end of the frame.
 * Initialize has to come before CreatePackage, which throws otherwise.
 */
#include "engine/assets/asset_package_system.h"

#include <cstdlib>
#include <exception>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/scene_asset.h"
#include "engine/assets/template_asset.h"
#include "engine/assets/text_asset.h"
#include "engine/log.h"
#include "engine/task.h"

namespace engine {
namespace {

// Both parameters are taken by value, so the coroutine frame owns the state and the text across
// the co_await, after the locals of UnloadSceneAsync are gone. An empty error means success.
Task<void> FinishAtEndOfFrame(std::shared_ptr<OperationState> state, std::string error) {
    co_await EndOfFrame();
    if (error.empty()) {
        state->Succeed();
    } else {
        state->Fail(std::move(error));
    }
}

} // namespace

AssetPackageSystem::AssetPackageSystem(Runtime& runtime) : m_runtime(&runtime) {
    const char* root = std::getenv("XIUXIAN_ASSETS");
    // A variable that is set but empty also falls back to "assets", a path relative to the working
    // directory.
    m_packageRoot = root != nullptr && *root != '\0' ? std::filesystem::path(root) : std::filesystem::path("assets");
    RegisterKind<TextAsset>();
    RegisterKind<TemplateAsset>();
    RegisterKind<SceneAsset>();
    // The service dies with the runtime, before its steps: `this` outlives them.
    runtime.AddStep(FramePhase::AssetLoads, [this](Runtime&) { RunCompletions(); });
}

AssetPackageSystem::~AssetPackageSystem() = default;

void AssetPackageSystem::Initialize() {
    m_initialized = true;
}

AssetPackage& AssetPackageSystem::CreatePackage(std::string name) {
    if (!m_initialized) {
        throw AssetError("the asset package system is not initialised: cannot create package '" + name + "'");
    }
    if (GetPackage(name) != nullptr) {
        throw AssetError("asset package '" + name + "' already exists");
    }
    // Held by unique_ptr, so the returned reference and m_default stay valid when the vector
    // grows.
    m_packages.push_back(std::make_unique<AssetPackage>(*this, std::move(name)));
    return *m_packages.back();
}

AssetPackage* AssetPackageSystem::GetPackage(std::string_view name) const {
    for (const auto& package : m_packages) {
        if (package->Name() == name) {
            return package.get();
        }
    }
    return nullptr;
}

void AssetPackageSystem::SetDefaultPackage(AssetPackage& package) {
    m_default = &package;
}

void AssetPackageSystem::RegisterImporter(const AssetImporter& importer) {
    // The first type registered for a kind keeps it.
    if (FindImporter(importer.kind) == nullptr) {
        // Only the address is stored, so the importer must live as long as this system.
        m_importers.push_back(&importer);
    }
}

const AssetImporter* AssetPackageSystem::FindImporter(std::string_view kind) const {
    for (const AssetImporter* importer : m_importers) {
        if (importer->kind == kind) {
            return importer;
        }
    }
    return nullptr;
}

AsyncOperation AssetPackageSystem::UnloadSceneAsync(std::string_view sceneName) {
    auto state = std::make_shared<OperationState>();
    std::string error;
    // The unload is requested here, at once; only the report of its result waits for the end of
    // the frame.
    if (!m_runtime->GetScenes().UnloadScene(sceneName)) {
        error = "cannot unload scene '" + std::string(sceneName) + "': no scene of that name is loaded";
    }
    FinishAtEndOfFrame(state, std::move(error)).Forget();
    return AsyncOperation(state);
}

void AssetPackageSystem::Schedule(std::function<void()> completion) {
    // With a latency of 1, work scheduled in frame 10 is due in frame 11. With 0 it is due in
    // frame 10 and runs at the next AssetLoads phase, even if that falls in frame 11, because
    // RunCompletions takes everything whose due frame is not later than the current one.
    m_pending.push_back({m_runtime->GetTime().FrameCount() + m_latency, std::move(completion)});
}

void AssetPackageSystem::RunCompletions() {
    if (m_pending.empty()) {
        return;
    }
    const std::int64_t frame = m_runtime->GetTime().FrameCount();
    // A completion resumes game code, which may start new operations: they
    // go to m_pending and wait for their own frame.
    std::vector<Pending> current = std::move(m_pending);
    m_pending.clear();
    std::vector<Pending> waiting;
    for (Pending& pending : current) {
        if (pending.dueFrame > frame) {
            waiting.push_back(std::move(pending));
            continue;
        }
        // Caught per completion, so one that throws does not drop those queued behind it.
        try {
            pending.complete();
        } catch (const std::exception& e) {
            EngineLog::Error(std::string("Exception while completing an asset operation: ") + e.what());
        }
    }
    // Entries that were already waiting go in front of those added during this pass, which keeps
    // the start order among operations due in the same frame.
    waiting.insert(waiting.end(), std::make_move_iterator(m_pending.begin()), std::make_move_iterator(m_pending.end()));
    m_pending = std::move(waiting);
}

} // namespace engine
