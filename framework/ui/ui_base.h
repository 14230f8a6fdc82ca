#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene_behaviour.h"
#include "engine/scene_object.h"
#include "framework/ui/ui_layer_type.h"

namespace TamsuFramework::UI {

// A page could not bind a widget of its template: names the page and the
// widget.
class UIBindError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of every page: a behaviour on the root object of a page template.
// The screen manager runs OnCreate once after registering the page, OnOpen
// at every opening (overrides run the base first, so the page is active and
// in front before their own work), OnClose to hide it (it stays
// registered); OnClose must not open, destroy or forget pages.
class UIBase : public engine::SceneBehaviour {
public:
    UILayerType m_LayerType = UILayerType::Middle;

    virtual void OnCreate() {}
    virtual void OnOpen();
    virtual void OnClose();
    virtual void OnDispose(float DelayTime = 0);
    virtual void UpdateView() {}
    virtual void PlayerUIOpenAnim() {}
    virtual void PlayerUICloseAnim() {}
    virtual void PlayButtonAudio();
    virtual void OnInit() {}
    virtual void OnCloseAndDestory() {}

    void ReadFields(engine::FieldReader& fields) override;

protected:
    // The behaviour W on the descendant object named `widgetName` (at any
    // depth, first in sibling order). Raises UIBindError naming the page and
    // the widget when there is none.
    template <class W> W* Bind(std::string_view widgetName) {
        engine::SceneObject* object = FindDescendant(GetObject(), widgetName);
        W* widget = object != nullptr ? object->GetBehaviour<W>() : nullptr;
        if (widget == nullptr) {
            throw UIBindError("page '" + GetObject().Name() + "': no widget '" + std::string(widgetName) + "'" +
                              (object != nullptr ? " of the expected kind" : ""));
        }
        return widget;
    }
    engine::SceneObject& BindObject(std::string_view objectName);

    const std::string& ButtonClipAddress() const { return m_BtnClip; }

private:
    void Wake() final { OnInit(); }
    void OnDestroy() final { OnCloseAndDestory(); }
    static engine::SceneObject* FindDescendant(engine::SceneObject& root, std::string_view name);

    UIAnimType m_OpenType = UIAnimType::None;
    UIAnimType m_CloseType = UIAnimType::None;
    std::string m_BtnClip;
};

} // namespace TamsuFramework::UI

using TamsuFramework::UI::UIBase;
