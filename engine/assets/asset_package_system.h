#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_kind.h"
#include "engine/assets/async_operation.h"
#include "engine/runtime.h"

namespace engine {

class AssetPackage;

// The asset package manager of one runtime (Runtime::GetService): it owns
// the packages, knows which is the default, and completes every
// asynchronous package operation at the loop's AssetLoads phase, `LoadLatency`
// frames after it started (default 1, so tests can catch a load in flight).
// Operations due in the same frame complete in the order they started.
//
// Set-up follows the package manager's order: Initialize, CreatePackage,
// SetDefaultPackage, then AssetPackage::InitializeAsync. The folder a
// package reads is the root folder unless the offline parameters name one:
// $XIUXIAN_ASSETS when set, "assets" otherwise; the executable sets it from
// its --assets flag.
class AssetPackageSystem final : public RuntimeService {
public:
    explicit AssetPackageSystem(Runtime& runtime);
    ~AssetPackageSystem() override;
    AssetPackageSystem(const AssetPackageSystem&) = delete;
    AssetPackageSystem& operator=(const AssetPackageSystem&) = delete;

    Runtime& GetRuntime() const { return *m_runtime; }

    // Safe to call again.
    void Initialize();
    bool IsInitialized() const { return m_initialized; }
    // AssetError before Initialize or when the name is taken.
    AssetPackage& CreatePackage(std::string name);
    AssetPackage* GetPackage(std::string_view name) const;
    void SetDefaultPackage(AssetPackage& package);
    AssetPackage* DefaultPackage() const { return m_default; }

    void SetPackageRoot(std::filesystem::path root) { m_packageRoot = std::move(root); }
    const std::filesystem::path& PackageRoot() const { return m_packageRoot; }

    // Frames between the start of an operation and its completion; 0
    // completes at the next AssetLoads phase. Negative values count as 0.
    void SetLoadLatency(int frames) { m_latency = frames < 0 ? 0 : frames; }
    int LoadLatency() const { return m_latency; }

    // The kinds untyped loads can import. "text", "template" and "scene" are
    // built in; a typed load registers its type's kind on first use.
    template <AssetType T> void RegisterKind() { RegisterImporter(ImporterOf<T>()); }
    void RegisterImporter(const AssetImporter& importer);
    const AssetImporter* FindImporter(std::string_view kind) const;

    // Unloads a scene by name (SceneManager::UnloadScene); the operation ends
    // at the end of the frame, and fails, naming it, when no such scene is
    // loaded.
    AsyncOperation UnloadSceneAsync(std::string_view sceneName);

    // For packages: runs `completion` at the AssetLoads phase once the latency
    // has passed.
    void Schedule(std::function<void()> completion);
    std::size_t PendingCount() const { return m_pending.size(); }

private:
    void RunCompletions();

    struct Pending {
        std::int64_t dueFrame;
        std::function<void()> complete;
    };

    Runtime* m_runtime;
    std::vector<std::unique_ptr<AssetPackage>> m_packages;
    AssetPackage* m_default = nullptr;
    std::vector<const AssetImporter*> m_importers;
    std::vector<Pending> m_pending;
    std::filesystem::path m_packageRoot;
    int m_latency = 1;
    bool m_initialized = false;
};

} // namespace engine
