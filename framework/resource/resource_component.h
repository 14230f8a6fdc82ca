#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/asset_kind.h"
#include "engine/assets/asset_package.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "engine/task.h"
#include "framework/log.h"
#include "framework/resource/resource_mode.h"
#include "framework/tamsu_framework_component.h"

namespace TamsuFramework::Runtime::Component {

// Owns the game's one asset package: creates and initialises it at launch
// (InitializeAssetSystem, awaited by the launch procedure) and offers typed
// loads by address, synchronous and asynchronous, the load of every asset
// carrying a tag, scene loads and template copies. Load results belong to
// the package, which keeps every asset for the run; the component keeps
// none. Main thread only.
//
// Every load before InitializeAssetSystem has created the package, or while
// the package is not initialised, raises AssetError ("asset package is not
// initialised ..."); an asynchronous one fails its task with it.
class ResourceComponent final : public TamsuFrameworkComponent {
public:
    ::ResourceMode ResourceMode() const { return m_ResourceMode; }
    void SetResourceMode(::ResourceMode mode) { m_ResourceMode = mode; }
    const std::string& DefaltPackageName() const { return m_defaltPackageName; }
    void SetDefaltPackageName(std::string name) { m_defaltPackageName = std::move(name); }
    // Null until InitializeAssetSystem has created the package.
    engine::AssetPackage* DefaltPackage() const { return m_defaltPackage; }

    // Creates the package, makes it the default and, in the Offline mode,
    // initialises it and completes once that has ended. A failed
    // initialisation is logged with the package's text and fails the task
    // with it. The other modes log an error naming the mode and complete
    // with the package uninitialised.
    engine::Task<void> InitializeAssetSystem();

    // The asset, or null when the package does not hold a T at that address.
    template <engine::AssetType T> std::shared_ptr<T> LoadAsset(const std::string& assetName) {
        return Package("address '" + assetName + "'").LoadAssetSync<T>(assetName);
    }

    // `isPer` is accepted and ignored.
    template <engine::AssetType T>
    engine::Task<std::shared_ptr<T>> LoadAssetAsync(std::string assetPath, bool isPer = false) {
        (void)isPer;
        engine::AssetPackage& package = Package("address '" + assetPath + "'");
        co_return co_await LoadFrom<T>(package, std::move(assetPath));
    }

    // Every asset carrying `tag`, loaded one after another in the package's
    // order, by address; a later asset at the same address replaces an
    // earlier one. One failed load fails the whole operation: the loads
    // after it are not started.
    template <engine::AssetType T>
    engine::Task<std::map<std::string, std::shared_ptr<T>>> LoadAssetWithAsyncTag(std::string tag) {
        engine::AssetPackage& package = Package("the assets tagged '" + tag + "'");
        std::map<std::string, std::shared_ptr<T>> assets;
        for (const engine::AssetInfo& info : package.GetAssetInfos(tag)) {
            std::shared_ptr<T> asset = co_await LoadFrom<T>(package, info.address);
            assets.insert_or_assign(info.address, std::move(asset));
            Log::Info("加载" + info.address + "完成");
        }
        co_return assets;
    }

    // Completes once the package reports the scene loaded; never held back.
    engine::Task<void> LoadSceneAsync(std::string sceneName, engine::SceneLoadMode sceneMode);

    // A copy of the template under `parent`, keeping its local placement.
    // Fails (AssetError) when `parent` is destroyed before the load ends.
    engine::Task<engine::SceneObject*> InstantiateSync(std::string templateAddress, engine::SceneObject& parent);

    void ReadFields(engine::FieldReader& fields) override;

private:
    // The package, or AssetError naming what could not be loaded
    // ("address 'tblevel'").
    engine::AssetPackage& Package(std::string_view what) const;

    // Works on the package alone, so an awaiting load never reads the
    // component again after it resumes. A member rather than a static: clang
    // 14's -fsanitize=function cannot emit static or free coroutine
    // templates ("Cannot represent a difference across sections").
    template <engine::AssetType T>
    engine::Task<std::shared_ptr<T>> LoadFrom(engine::AssetPackage& package, std::string address) const {
        engine::TypedAssetHandle<T> handle = package.LoadAssetAsync<T>(std::move(address));
        co_return co_await handle;
    }

    ::ResourceMode m_ResourceMode = Offline;
    std::string m_defaltPackageName = "DefaultPackage";
    engine::AssetPackage* m_defaltPackage = nullptr;
};

} // namespace TamsuFramework::Runtime::Component
