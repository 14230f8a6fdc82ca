#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/object.h"
#include "engine/scene_behaviour.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/click_event.h"
#include "framework/event_subscription.h"
#include "framework/ui/bound_click.h"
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
//
// The helpers below are how a page wires itself: click listeners reach the
// page through a weak reference, subscriptions taken while open end when
// the page closes or is destroyed, a toast goes to whichever toast page is
// registered, and widgets are found by name.
class UIBase : public engine::SceneBehaviour {
public:
    // The first live descendant of `root` named `name`, depth first in
    // sibling order; null when there is none.
    static engine::SceneObject* FindDescendant(engine::SceneObject& root, std::string_view name);
    // Shows `msg` on the registered toast page (a ToastPage); logs the text
    // when there is none.
    static void ShowToast(const std::string& msg);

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
    // Like Bind, for a widget the template may leave out: null then.
    template <class W> W* FindWidget(std::string_view widgetName) {
        engine::SceneObject* object = FindDescendant(GetObject(), widgetName);
        return object != nullptr ? object->GetBehaviour<W>() : nullptr;
    }

    // Adds a click listener that calls `handler` (with `args`) on this page
    // while the page lives; a click that comes after it is gone does
    // nothing:
    //     AddClickListener(*Btn_Break, &PageMain::OnBreakButtonClick);
    //     AddClickListener(*Btn_Get, &PageMessage::OnGetButtonClick, total, 1);
    template <class Page, class... Params>
    engine::ClickEvent::ListenerId AddClickListener(engine::Button& button, void (Page::*handler)(Params...),
                                                    std::type_identity_t<Params>... args) {
        static_assert(std::is_base_of_v<UIBase, Page>, "the handler belongs to a page");
        return AddBoundClickListener(button, *static_cast<Page*>(this), handler, args...);
    }
    // The same for an action that is not a member of the page; it runs
    // only while the page lives.
    engine::ClickEvent::ListenerId AddClickListener(engine::Button& button, std::function<void()> action);

    // Subscribes this page's Handler to the event of its argument type until
    // the page closes or is destroyed; a page that is opened again while
    // open keeps its one subscription. Call it from OnOpen:
    //     SubscribeWhileOpen<&PageMain::OnXiuweiChanged>();
    template <auto Handler> void SubscribeWhileOpen() {
        using Page = typename core::detail::HandlerSignature<decltype(Handler)>::Object;
        using Args = std::remove_const_t<typename core::detail::HandlerSignature<decltype(Handler)>::Args>;
        static_assert(std::is_base_of_v<UIBase, Page>, "the handler belongs to a page");
        Subscribe(Args::EventId(), core::EventHandler::Bind<Handler>(static_cast<Page*>(this)));
    }

    const std::string& ButtonClipAddress() const { return m_BtnClip; }

private:
    void Wake() final { OnInit(); }
    void OnDestroy() final;
    void Subscribe(int eventId, core::EventHandler handler);
    void DropSubscriptions();

    UIAnimType m_OpenType = UIAnimType::None;
    UIAnimType m_CloseType = UIAnimType::None;
    std::string m_BtnClip;
    std::vector<Runtime::EventSubscription> m_openSubscriptions;
};

} // namespace TamsuFramework::UI

using TamsuFramework::UI::UIBase;
