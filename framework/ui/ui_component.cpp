/*
 * Opens, closes and disposes pages through one process-wide map from page key to page reference.
 * Open looks the key up with Live; on a miss it loads the template, instantiates it under its
 * layer's root, checks the page class, registers the page and runs OnCreate. A page that was
 * already live skips all of that, and both paths end in OnOpen. OnWake supplies the layer roots
 * and Start the resource component, so a page can be built only after Start.
 */
#include "framework/ui/ui_component.h"

#include <vector>

#include "engine/assets/template_asset.h"
#include "engine/field_reader.h"
#include "engine/log.h"
#include "framework/game_entry.h"
#include "framework/resource/resource_component.h"

namespace TamsuFramework::Runtime::Component {

// The static is built on the first call and shared by all instances, which lets the static members
// of the class reach it too.
std::map<std::string, engine::ObjectRef<UIBase>>& UIComponent::Panels() {
    static std::map<std::string, engine::ObjectRef<UIBase>> panels;
    return panels;
}

// Null covers both an unknown key and an entry whose page has been destroyed, so Open rebuilds the
// page in either case.
UIBase* UIComponent::Live(const std::string& key) {
    auto it = Panels().find(key);
    return it == Panels().end() ? nullptr : it->second.Get();
}

void UIComponent::ResetForTests() {
    Panels().clear();
    _TopOri.Reset();
    _MiddleOri.Reset();
    _BottomOri.Reset();
}

void UIComponent::ReadFields(engine::FieldReader& fields) {
    fields.Read("_uiRoot", _uiRoot);
    fields.Read("_uiCamera", _uiCamera);
    fields.Read("UIPath", UIPath);
}

void UIComponent::OnWake() {
    TamsuFrameworkComponent::OnWake();
    engine::SceneObject* root = _uiRoot.Get();
    // Without a root every lookup gives null, the three layer references stay empty and Open takes
    // its scratch holder path.
    auto child = [root](const char* name) { return root != nullptr ? root->Find(name) : nullptr; };
    _TopOri.Reset(child("Top"));
    _MiddleOri.Reset(child("Middle"));
    _BottomOri.Reset(child("Bottom"));
    if (engine::SceneObject* design = child("Design")) {
        design->SetActive(false);
    }
}

void UIComponent::Start() {
    m_resourceComponent = GameEntry::GetComponent<ResourceComponent>();
}

// For a page that is already live layerType is ignored: it stays on the layer it was built on.
UIBase* UIComponent::Open(const std::string& key, UILayerType layerType, IsT isT) {
    UIBase* page = Live(key);
    if (page == nullptr) {
        if (m_resourceComponent == nullptr) {
            throw std::logic_error("UIComponent: no resource component to load page '" + key + "'");
        }
        std::shared_ptr<engine::TemplateAsset> pageTemplate =
            m_resourceComponent->LoadAsset<engine::TemplateAsset>(key);
        if (!pageTemplate) {
            throw engine::AssetError("page template '" + key + "' is not in the asset package");
        }
        engine::SceneObject* parent = nullptr;
        switch (layerType) {
        case UILayerType::Bottom:
            parent = _BottomOri.Get();
            break;
        case UILayerType::Middle:
            parent = _MiddleOri.Get();
            break;
        case UILayerType::Top:
            parent = _TopOri.Get();
            break;
        }
        engine::SceneObject* copy = nullptr;
        if (parent != nullptr) {
            copy = &pageTemplate->Instantiate(*parent);
        } else {
            // No layer root: build under a scratch holder, then move the
            // copy to the top of the scene.
            engine::SceneObject* holder = GetRuntime().GetScenes().CreateObject("PageHolder");
            copy = &pageTemplate->Instantiate(*holder);
            copy->SetParent(nullptr);
            holder->Destroy();
        }
        page = copy->GetBehaviour<UIBase>();
        if (page == nullptr) {
            engine::EngineLog::Warning("打开面板失败!");
            return nullptr;
        }
        if (!isT(page)) {
            // Refused before anything is registered, so a wrong template
            // never takes the class's place in the map.
            std::string carried = page->TypeName();
            copy->Destroy();
            throw std::runtime_error("page template '" + key + "' carries the page class '" + carried + "', not '" +
                                     key + "'");
        }
        page->m_LayerType = layerType;
        // Overwrites on purpose: the key may still hold a reference to a destroyed page, which a
        // plain insert would keep. Registering before OnCreate lets that call find its own page in
        // the map.
        Panels().insert_or_assign(key, engine::ObjectRef<UIBase>(page));
        page->OnCreate();
    }
    page->OnOpen();
    return page;
}

void UIComponent::CloseAllUI() {
    // A snapshot: a page's OnClose must not change the map, but the walk
    // does not depend on it.
    std::vector<engine::ObjectRef<UIBase>> pages;
    for (const auto& [key, page] : Panels()) {
        pages.push_back(page);
    }
    for (auto& ref : pages) {
        // Each reference is resolved only when its turn comes, since an earlier OnClose may have
        // run in between. Pages on Top and Bottom stay open.
        if (UIBase* page = ref.Get(); page != nullptr && page->m_LayerType == UILayerType::Middle) {
            page->OnClose();
        }
    }
}

void UIComponent::OnDestroy() {
    // Covers every layer, unlike CloseAllUI, and leaves the entries in place. The walk is over the
    // map itself, so an OnDispose must not erase from it.
    for (const auto& [key, ref] : Panels()) {
        if (UIBase* page = ref.Get()) {
            page->OnDispose(0);
        }
    }
}

} // namespace TamsuFramework::Runtime::Component
