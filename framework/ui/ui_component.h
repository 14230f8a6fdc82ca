#pragma once

#include <map>
#include <string>
#include <typeinfo>

#include "engine/object.h"
#include "engine/render/camera.h"
#include "framework/log.h"
#include "framework/tamsu_framework_component.h"
#include "framework/type_names.h"
#include "framework/ui/ui_base.h"
#include "framework/ui/ui_layer_type.h"

namespace TamsuFramework::Runtime::Component {

class ResourceComponent;

// The screen manager: at most one page per page class, made on demand from
// the template at the class's short name and placed under the root of its
// layer. The page map lives for the whole process; an entry whose page was
// destroyed (other than by DestoryPanel) counts as absent everywhere.
class UIComponent final : public TamsuFrameworkComponent {
public:
    static inline engine::ObjectRef<engine::SceneObject> _TopOri;
    static inline engine::ObjectRef<engine::SceneObject> _MiddleOri;
    static inline engine::ObjectRef<engine::SceneObject> _BottomOri;

    template <class T> T* OpenUI(UILayerType layerType = UILayerType::Middle) {
        return static_cast<T*>(
            Open(Key<T>(), layerType, [](UIBase* page) { return dynamic_cast<T*>(page) != nullptr; }));
    }
    template <class T> void CloseUI() {
        if (UIBase* page = Live(Key<T>())) {
            page->OnClose();
        }
    }
    template <class T> T* GetPanel(bool autoOpen = false) {
        if (autoOpen && Live(Key<T>()) == nullptr) {
            return OpenUI<T>(UILayerType::Middle);
        }
        return Typed<T>(Live(Key<T>()));
    }
    void CloseAllUI();
    template <class T> bool DestoryPanel() {
        UIBase* page = Live(Key<T>());
        if (page == nullptr) {
            engine::EngineLog::Warning("此面板不存在, 无法销毁!");
            return false;
        }
        page->OnDispose(0);
        Panels().erase(Key<T>());
        return true;
    }
    template <class T> T* CloseAllUIAndOpen() {
        CloseAllUI();
        return OpenUI<T>(UILayerType::Middle);
    }

    // The first live registered page that is a T, whatever its key (a page
    // found by what it offers rather than by its class); null when none.
    template <class T> static T* FindPage() {
        for (const auto& [key, page] : Panels()) {
            if (T* typed = dynamic_cast<T*>(page.Get())) {
                return typed;
            }
        }
        return nullptr;
    }

    engine::SceneObject* GetUIRoot() const { return _uiRoot.Get(); }
    engine::Camera* GetUICamera() const { return _uiCamera.Get(); }

    void ReadFields(engine::FieldReader& fields) override;

    // Forgets every page and layer root (tests).
    static void ResetForTests();

protected:
    void OnWake() override;
    void Start() override;
    void OnDestroy() override;

private:
    using IsT = bool (*)(UIBase*);

    template <class T> static std::string Key() { return ShortTypeName(typeid(T)); }
    template <class T> static T* Typed(UIBase* page) {
        if (page == nullptr) {
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(page);
        if (typed == nullptr) {
            throw std::bad_cast();
        }
        return typed;
    }
    static std::map<std::string, engine::ObjectRef<UIBase>>& Panels();
    static UIBase* Live(const std::string& key);
    UIBase* Open(const std::string& key, UILayerType layerType, IsT isT);

    engine::ObjectRef<engine::SceneObject> _uiRoot;
    engine::ObjectRef<engine::Camera> _uiCamera;
    ResourceComponent* m_resourceComponent = nullptr;
    std::string UIPath;
};

} // namespace TamsuFramework::Runtime::Component
