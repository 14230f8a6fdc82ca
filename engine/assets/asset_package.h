#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_handle.h"
#include "engine/assets/asset_kind.h"
#include "engine/assets/asset_manifest.h"
#include "engine/assets/asset_package_system.h"
#include "engine/assets/async_operation.h"
#include "engine/assets/scene_handle.h"
#include "engine/log.h"

namespace engine {

class SceneObject;

enum class PackageStatus { Created, Initializing, Initialized, Failed };

struct OfflinePlayModeParameters {
    // The package folder; empty: the package system's root folder.
    std::filesystem::path packageRoot;
};

// One asset package: a folder with manifest.json mapping addresses to files,
// kinds and tags. Addresses are keys of the manifest and never become paths;
// a manifest file leads only to a file strictly inside the folder.
//
// Every asset loaded stays loaded (nothing releases a load): a second load of
// an address gives the same object. Loads require an initialised package: before
// that they raise AssetError "asset package is not initialised".
//
// Synchronous loads give the asset or, when the package cannot load it, null
// with the package's error logged. Asynchronous loads and scene loads give
// handles that complete at the AssetLoads phase (AssetPackageSystem); a failed
// one carries the package's error text, which names the address
// ("asset package 'P': address 'xyz': ...").
//
// A typed load of an address that holds an asset of another kind is no
// failure: it gives null, with a warning naming both kinds.
class AssetPackage {
public:
    AssetPackage(AssetPackageSystem& system, std::string name);
    ~AssetPackage();
    AssetPackage(const AssetPackage&) = delete;
    AssetPackage& operator=(const AssetPackage&) = delete;

    const std::string& Name() const { return m_name; }
    PackageStatus Status() const { return m_status; }
    // Why the last initialisation failed.
    const std::string& InitializeError() const { return m_initializeError; }
    // The package folder, canonical, once initialised.
    const std::filesystem::path& Root() const { return m_root; }

    // Reads the package folder's manifest when it completes (AssetLoads phase).
    // The operation fails with the package's error text (a malformed manifest
    // names the file and the parse position; a repeated address names it)
    // and the package is then left uninitialised; it may be tried again.
    AsyncOperation InitializeAsync(const OfflinePlayModeParameters& parameters = {});

    template <AssetType T> std::shared_ptr<T> LoadAssetSync(std::string_view address);
    template <AssetType T> TypedAssetHandle<T> LoadAssetAsync(std::string address);
    // Untyped: the asset is imported as the type registered for its kind.
    AssetHandle LoadAssetAsync(std::string address);

    // The infos of the assets carrying `tag`, in manifest order.
    std::vector<AssetInfo> GetAssetInfos(std::string_view tag) const;

    // Builds the scene at `address` (kind "scene", named after its address)
    // when the load completes. Suspended: see SceneLoadState. `priority` is
    // kept on the handle; with no background loading, loads complete in the
    // order they started whatever their priority.
    SceneHandle LoadSceneAsync(std::string address, SceneLoadMode mode = SceneLoadMode::Single,
                               SuspendLoad suspend = SuspendLoad::No, int priority = 100);

    // Loads the template at `address` now and copies it under `parent`,
    // keeping its local placement. AssetError naming the address on failure.
    SceneObject& InstantiateTemplate(std::string_view address, SceneObject& parent);

    // Assets held, one per address and type.
    std::size_t LoadedCount() const { return m_loaded.size(); }

private:
    void RequireInitialized(const std::string& action) const;
    std::string AddressError(std::string_view address, std::string_view problem) const;
    const AssetInfo& Find(std::string_view address) const;
    // The cached or newly imported asset; AssetError naming the address.
    std::shared_ptr<void> Import(const AssetInfo& info, const AssetImporter& importer);
    // Null (with a warning) when the address holds another kind.
    std::shared_ptr<void> LoadTyped(std::string_view address, const AssetImporter& importer);
    void StartLoad(std::shared_ptr<AssetLoadState> state, const AssetImporter* importer);
    void CompleteLoad(AssetLoadState& state, const AssetImporter* importer);
    void CompleteInitialize(OperationState& state, const std::filesystem::path& root);
    void CompleteSceneLoad(SceneLoadState& state);

    AssetPackageSystem* m_system;
    std::string m_name;
    PackageStatus m_status = PackageStatus::Created;
    std::string m_initializeError;
    std::filesystem::path m_root;
    AssetManifest m_manifest;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>, std::less<>> m_loaded;
};

template <AssetType T> std::shared_ptr<T> AssetPackage::LoadAssetSync(std::string_view address) {
    RequireInitialized("load address '" + std::string(address) + "'");
    const AssetImporter& importer = ImporterOf<T>();
    m_system->RegisterImporter(importer);
    try {
        // LoadTyped only hands back what this importer made: a T.
        return std::static_pointer_cast<T>(LoadTyped(address, importer));
    } catch (const AssetError& e) {
        EngineLog::Error(e.what());
        return nullptr;
    }
}

template <AssetType T> TypedAssetHandle<T> AssetPackage::LoadAssetAsync(std::string address) {
    RequireInitialized("load address '" + address + "'");
    const AssetImporter& importer = ImporterOf<T>();
    m_system->RegisterImporter(importer);
    auto state = std::make_shared<AssetLoadState>(std::move(address));
    StartLoad(state, &importer);
    return TypedAssetHandle<T>(std::move(state));
}

} // namespace engine
