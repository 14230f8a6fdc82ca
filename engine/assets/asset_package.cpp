/*
 * Serves assets out of one package folder: it reads the manifest, then finds, imports and caches
 * files by address and C++ type. Asynchronous calls check the status, create a shared state and
 * queue a completion with the package system; the completion does the work and settles the state
 * that the caller's handle shares. Typed loads, scene loads and template copies all go through one
 * import step, which alone fills the cache. Initialisation has to succeed before loads are
 * accepted.
 */
#include "engine/assets/asset_package.h"

#include <exception>
#include <system_error>

#include "engine/assets/asset_file.h"
#include "engine/assets/scene_asset.h"
#include "engine/assets/template_asset.h"
#include "engine/field_reader.h"
#include "engine/scene_loader.h"

namespace engine {

AssetPackage::AssetPackage(AssetPackageSystem& system, std::string name) : m_system(&system), m_name(std::move(name)) {}

AssetPackage::~AssetPackage() = default;

// The action completes the sentence "package 'P' cannot ...", so callers pass a verb phrase such
// as "load address 'x'".
void AssetPackage::RequireInitialized(const std::string& action) const {
    if (m_status == PackageStatus::Initialized) {
        return;
    }
    std::string message = "asset package is not initialised: package '" + m_name + "' cannot " + action;
    if (m_status == PackageStatus::Failed) {
        message += " (its initialisation failed: " + m_initializeError + ")";
    }
    throw AssetError(message);
}

std::string AssetPackage::AddressError(std::string_view address, std::string_view problem) const {
    return "asset package '" + m_name + "': address '" + std::string(address) + "': " + std::string(problem);
}

// The reference leads into m_manifest, so it must not be kept past a change of the manifest.
const AssetInfo& AssetPackage::Find(std::string_view address) const {
    const AssetInfo* info = m_manifest.Find(address);
    if (info == nullptr) {
        throw AssetError(AddressError(address, "no asset has this address"));
    }
    return *info;
}

std::shared_ptr<void> AssetPackage::Import(const AssetInfo& info, const AssetImporter& importer) {
    // The type is part of the key, so one address imported as two types gives two objects, and a
    // cached object is only returned for the type that made it.
    auto key = std::make_pair(info.address, importer.type);
    if (auto it = m_loaded.find(key); it != m_loaded.end()) {
        return it->second;
    }
    std::shared_ptr<void> asset;
    try {
        // Path refusals and importer errors name the file but not the address, which the handlers
        // below add. AssetError has to be caught first: it is a std::exception too, and would
        // otherwise get the "importing ... failed" wording as well.
        asset = importer.import(ResolvePackageFile(m_root, info.file));
    } catch (const AssetError& e) {
        throw AssetError(AddressError(info.address, e.what()));
    } catch (const std::exception& e) {
        throw AssetError(AddressError(info.address, "importing '" + info.file + "' failed: " + e.what()));
    }
    if (!asset) {
        throw AssetError(AddressError(info.address,
                                      "the importer of kind '" + info.kind + "' gave nothing for '" + info.file + "'"));
    }
    // Reached only with an asset in hand, so a failed import is not remembered and the next load
    // tries the file again.
    m_loaded.emplace(std::move(key), asset);
    return asset;
}

std::shared_ptr<void> AssetPackage::LoadTyped(std::string_view address, const AssetImporter& importer) {
    const AssetInfo& info = Find(address);
    // Another kind is answered with null instead of an exception, so callers must tell null (wrong
    // kind) from AssetError (unknown address or failed import).
    if (info.kind != importer.kind) {
        EngineLog::Warning(
            AddressError(address, "holds a '" + info.kind + "' asset, not a '" + std::string(importer.kind) + "' one"));
        return nullptr;
    }
    return Import(info, importer);
}

AsyncOperation AssetPackage::InitializeAsync(const OfflinePlayModeParameters& parameters) {
    auto state = std::make_shared<OperationState>();
    // Created and Failed pass through, which is what permits a retry. A refused call fails only
    // its own operation, and does so through the queue; the package's status stays as it is.
    if (m_status == PackageStatus::Initializing || m_status == PackageStatus::Initialized) {
        std::string error = "asset package '" + m_name + "' is already " +
                            (m_status == PackageStatus::Initialized ? "initialised" : "being initialised");
        m_system->Schedule([state, error] { state->Fail(error); });
        return AsyncOperation(state);
    }
    // Set before the work is queued, so a second call made before completion is refused.
    m_status = PackageStatus::Initializing;
    m_initializeError.clear();
    std::filesystem::path root = parameters.packageRoot.empty() ? m_system->PackageRoot() : parameters.packageRoot;
    // The queued call uses the package through a plain pointer, so the package must still exist
    // when it runs; the state is kept alive by the shared pointer.
    m_system->Schedule([this, state, root] { CompleteInitialize(*state, root); });
    return AsyncOperation(state);
}

void AssetPackage::CompleteInitialize(OperationState& state, const std::filesystem::path& root) {
    try {
        std::error_code error;
        // ResolvePackageFile compares resolved paths with the root part by part and needs it
        // canonical.
        std::filesystem::path folder = std::filesystem::canonical(root, error);
        if (error || !std::filesystem::is_directory(folder)) {
            throw AssetError("package folder '" + root.string() + "' cannot be opened" +
                             (error ? ": " + error.message() : ": it is not a folder"));
        }
        const std::filesystem::path file = folder / AssetManifest::FileName;
        AssetManifest manifest = AssetManifest::ReadFile(file);
        // A manifest that names no package fits any; one naming "B" is refused by package "A".
        if (!manifest.Package().empty() && manifest.Package() != m_name) {
            throw AssetError("asset manifest '" + file.string() + "' is the manifest of package '" +
                             manifest.Package() + "'");
        }
        // Members are replaced only after the checks above have passed, so a failed attempt leaves
        // the manifest and root untouched.
        m_manifest = std::move(manifest);
        m_root = std::move(folder);
        m_loaded.clear();
    } catch (const AssetError& e) {
        m_status = PackageStatus::Failed;
        m_initializeError = "asset package '" + m_name + "' cannot be initialised: " + e.what();
        state.Fail(m_initializeError);
        return;
    }
    m_status = PackageStatus::Initialized;
    state.Succeed();
}

void AssetPackage::StartLoad(std::shared_ptr<AssetLoadState> state, const AssetImporter* importer) {
    // The importer travels as a plain pointer: it comes from ImporterOf, whose static object
    // outlives the queued call. Null means that the manifest's kind decides at completion.
    m_system->Schedule([this, state, importer] { CompleteLoad(*state, importer); });
}

AssetHandle AssetPackage::LoadAssetAsync(std::string address) {
    // An uninitialised package throws here, at the call; an unknown address shows up later, as a
    // failed operation.
    RequireInitialized("load address '" + address + "'");
    auto state = std::make_shared<AssetLoadState>(std::move(address));
    StartLoad(state, nullptr);
    return AssetHandle(std::move(state));
}

void AssetPackage::CompleteLoad(AssetLoadState& state, const AssetImporter* importer) {
    try {
        const AssetInfo& info = Find(state.Address());
        const AssetImporter* use = importer != nullptr ? importer : m_system->FindImporter(info.kind);
        if (use == nullptr) {
            throw AssetError(AddressError(info.address, "no importer is registered for its kind '" + info.kind + "'"));
        }
        // A null asset means the kind did not match. The state is left without an asset and still
        // succeeds, so a typed handle yields null and not an error.
        if (std::shared_ptr<void> asset = LoadTyped(info.address, *use)) {
            state.SetAsset(std::move(asset), use->type);
        }
    } catch (const AssetError& e) {
        state.Fail(e.what());
        return;
    }
    // Comes after SetAsset, so whoever sees success can already read the asset.
    state.Succeed();
}

std::vector<AssetInfo> AssetPackage::GetAssetInfos(std::string_view tag) const {
    RequireInitialized("list the assets tagged '" + std::string(tag) + "'");
    return m_manifest.WithTag(tag);
}

SceneHandle AssetPackage::LoadSceneAsync(std::string address, SceneLoadMode mode, SuspendLoad suspend, int priority) {
    RequireInitialized("load the scene at address '" + address + "'");
    auto state = std::make_shared<SceneLoadState>(m_system->GetRuntime().GetScenes(), std::move(address), mode, suspend,
                                                  priority);
    m_system->Schedule([this, state] { CompleteSceneLoad(*state); });
    return SceneHandle(state);
}

namespace {

// The document with every root object inactive, and the roots' own flags.
// An "active" that is no boolean is left for the loader to reject.
nlohmann::json HoldBack(const nlohmann::json& document, std::vector<bool>& rootActive) {
    // Works on a copy, because the cached scene asset's document serves later loads too.
    nlohmann::json held = document;
    auto objects = held.is_object() ? held.find("objects") : held.end();
    if (objects == held.end() || !objects->is_array()) {
        return held;
    }
    for (auto& entry : *objects) {
        bool active = true;
        if (entry.is_object()) {
            auto it = entry.find("active");
            if (it == entry.end() || it->is_boolean()) {
                // Entries with no "active", with false and with "yes" record true, false and true;
                // the first two become inactive, the third keeps its "yes".
                active = it == entry.end() || it->get<bool>();
                entry["active"] = false;
            }
        }
        // Pushed for entries that are no objects as well, so flag i belongs to entry i of the
        // list.
        rootActive.push_back(active);
    }
    return held;
}

} // namespace

void AssetPackage::CompleteSceneLoad(SceneLoadState& state) {
    try {
        const AssetInfo& info = Find(state.Address());
        if (info.kind != SceneAsset::Kind) {
            throw AssetError(AddressError(info.address, "holds a '" + info.kind + "' asset, not a scene"));
        }
        auto asset = std::static_pointer_cast<SceneAsset>(Import(info, ImporterOf<SceneAsset>()));
        SceneManager& scenes = m_system->GetRuntime().GetScenes();
        try {
            if (state.Suspend() == SuspendLoad::Yes) {
                std::vector<bool> rootActive;
                nlohmann::json held = HoldBack(asset->Document(), rootActive);
                // Built as Additive even if Single was requested; the requested mode is used
                // directly only in the branch below.
                Scene& scene = SceneLoader::Load(scenes, held, info.address, asset->Source(), SceneLoadMode::Additive);
                state.SetBuilt(scene, std::move(rootActive));
            } else {
                Scene& scene =
                    SceneLoader::Load(scenes, asset->Document(), info.address, asset->Source(), state.Mode());
                state.SetBuilt(scene, {});
            }
        } catch (const SceneError& e) {
            // Rethrown as AssetError so that the outer handler records build errors and load
            // errors alike, with the address in the text.
            throw AssetError(AddressError(info.address, e.what()));
        }
    } catch (const AssetError& e) {
        state.Fail(e.what());
        return;
    }
    state.Succeed();
}

SceneObject& AssetPackage::InstantiateTemplate(std::string_view address, SceneObject& parent) {
    RequireInitialized("copy the template at address '" + std::string(address) + "'");
    const AssetInfo& info = Find(address);
    if (info.kind != TemplateAsset::Kind) {
        throw AssetError(AddressError(address, "holds a '" + info.kind + "' asset, not a template"));
    }
    // The cast holds because the cache key includes the importer's type. Repeated copies of one
    // address share the imported template, so the file is read once.
    auto asset = std::static_pointer_cast<TemplateAsset>(Import(info, ImporterOf<TemplateAsset>()));
    try {
        return asset->Instantiate(parent);
    } catch (const SceneError& e) {
        throw AssetError(AddressError(address, e.what()));
    }
}

} // namespace engine
