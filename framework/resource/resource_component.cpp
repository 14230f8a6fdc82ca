/*
 * Sets up one asset package and sends loads through it. ReadFields supplies the mode and the
 * package name, which InitializeAssetSystem reads, so both must be set before it runs. That call
 * stores the package pointer that Package checks; the load methods go through Package first and
 * then await the handle they get.
 */
#include "framework/resource/resource_component.h"

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_package_system.h"
#include "engine/field_reader.h"
#include "engine/scene_object.h"

namespace TamsuFramework::Runtime::Component {

void ResourceComponent::ReadFields(engine::FieldReader& fields) {
    int mode = m_ResourceMode;
    fields.Read("m_ResourceMode", mode);
    // The modes run without gaps from 0 to 3, so two comparisons cover them: -1 and 4 are
    // reported, 0 and 3 pass. A mode added at either end must move these bounds.
    if (mode < EditorSimulate || mode > WebPlay) {
        fields.Fail("m_ResourceMode", "must be 0 (EditorSimulate), 1 (Offline), 2 (HostPlay) or 3 (WebPlay)");
    }
    m_ResourceMode = static_cast<::ResourceMode>(mode);
    fields.Read("m_defaltPackageName", m_defaltPackageName);
}

engine::AssetPackage& ResourceComponent::Package(std::string_view what) const {
    if (m_defaltPackage == nullptr) {
        throw engine::AssetError("asset package is not initialised: ResourceComponent has not created package '" +
                                 m_defaltPackageName + "' yet (InitializeAssetSystem), cannot load " +
                                 std::string(what));
    }
    return *m_defaltPackage;
}

engine::Task<void> ResourceComponent::InitializeAssetSystem() {
    engine::AssetPackageSystem& system = GetRuntime().GetService<engine::AssetPackageSystem>();
    system.Initialize();
    // Stored before initialisation is tried, so from here on Package no longer throws. In a mode
    // other than Offline, a later load therefore gets as far as the package and fails there.
    m_defaltPackage = &system.CreatePackage(m_defaltPackageName);
    system.SetDefaultPackage(*m_defaltPackage);
    if (m_ResourceMode != Offline) {
        Log::Error("ResourceComponent: resource mode '" + ResourceModeName(m_ResourceMode) +
                   "' is not supported; asset package '" + m_defaltPackageName +
                   "' stays uninitialised and every load from it fails");
        co_return;
    }
    engine::AsyncOperation initialization = m_defaltPackage->InitializeAsync(engine::OfflinePlayModeParameters{});
    try {
        co_await initialization;
    } catch (const engine::AssetError& e) {
        // A package that did not initialise would only fail later, far from
        // the cause: the launch learns it here.
        Log::Error(e.what());
        throw;
    }
}

engine::Task<void> ResourceComponent::LoadSceneAsync(std::string sceneName, engine::SceneLoadMode sceneMode) {
    // Package gets a message built from sceneName, so this must come before the name is moved into
    // the load call.
    engine::AssetPackage& package = Package("the scene '" + sceneName + "'");
    engine::SceneHandle handle = package.LoadSceneAsync(std::move(sceneName), sceneMode, engine::SuspendLoad::No, 100);
    co_await handle;
}

engine::Task<engine::SceneObject*> ResourceComponent::InstantiateSync(std::string templateAddress,
                                                                      engine::SceneObject& parent) {
    // The coroutine is suspended while the template loads, and the parent can be destroyed in that
    // time. After the await only this weak reference may be used, not the plain `parent`
    // reference.
    engine::ObjectRef<engine::SceneObject> target(&parent);
    engine::AssetPackage& package = Package("address '" + templateAddress + "'");
    engine::AssetHandle handle = package.LoadAssetAsync(templateAddress);
    co_await handle;
    if (target == nullptr) {
        throw engine::AssetError("cannot copy the template at address '" + templateAddress +
                                 "': its parent was destroyed while it loaded");
    }
    co_return &handle.InstantiateSync(*target);
}

} // namespace TamsuFramework::Runtime::Component
