/*
 * Drives a page through opening, closing and destruction, and gives it helpers for finding
 * objects, clicks, sounds, toasts and events. Opening moves the page's object last among its
 * siblings and activates it; closing drops the event subscriptions, plays the close animation and
 * deactivates the object. Because closing drops them, a page that is opened again has to subscribe
 * again.
 */
#include "framework/ui/ui_base.h"

#include "engine/audio/audio_clip.h"
#include "engine/field_reader.h"
#include "framework/audio/audio_component.h"
#include "framework/game_entry.h"
#include "framework/log.h"
#include "framework/resource/resource_component.h"
#include "framework/ui/toast_page.h"
#include "framework/ui/ui_component.h"

namespace TamsuFramework::UI {

void UIBase::ReadFields(engine::FieldReader& fields) {
    // The enum fields go through int locals seeded with their current values, so a Read that
    // leaves a local untouched also leaves its field as it was.
    int openType = static_cast<int>(m_OpenType);
    int closeType = static_cast<int>(m_CloseType);
    fields.Read("m_OpenType", openType);
    fields.Read("m_CloseType", closeType);
    fields.Read("m_BtnClip", m_BtnClip);
    m_OpenType = static_cast<UIAnimType>(openType);
    m_CloseType = static_cast<UIAnimType>(closeType);
}

void UIBase::OnOpen() {
    GetObject().SetAsLastSibling();
    GetObject().SetActive(true);
    PlayerUIOpenAnim();
}

void UIBase::OnClose() {
    DropSubscriptions();
    PlayerUICloseAnim();
    GetObject().SetActive(false);
}

// The delay applies to the destruction alone: the page is closed and inactive as soon as this
// returns.
void UIBase::OnDispose(float DelayTime) {
    OnClose();
    GetObject().Destroy(DelayTime);
}

void UIBase::PlayButtonAudio() {
    using TamsuFramework::Runtime::GameEntry;
    auto* audio = GameEntry::GetComponent<Runtime::Component::AudioComponent>();
    if (audio == nullptr) {
        return;
    }
    // Stays null when there is no resource component or no clip address is set; PlayAudio is still
    // called, with the null clip.
    std::shared_ptr<engine::AudioClip> clip;
    if (auto* resources = GameEntry::GetComponent<Runtime::Component::ResourceComponent>();
        resources != nullptr && !m_BtnClip.empty()) {
        clip = resources->LoadAsset<engine::AudioClip>(m_BtnClip);
    }
    // One click per press: a looping click on the shared source would
    // never stop.
    audio->PlayAudio(clip, Runtime::Component::AudioGroupType::UIEFFECT, "UISource", false);
}

engine::SceneObject& UIBase::BindObject(std::string_view objectName) {
    engine::SceneObject* object = FindDescendant(GetObject(), objectName);
    if (object == nullptr) {
        throw UIBindError("page '" + GetObject().Name() + "': no object '" + std::string(objectName) + "'");
    }
    return *object;
}

// Searches depth first and does not test `root` itself. If the first child holds an "Icon" and the
// second child is named "Icon", the one inside the first child is returned. A child marked for
// destruction is passed over, so a later object with the same name can be found.
engine::SceneObject* UIBase::FindDescendant(engine::SceneObject& root, std::string_view name) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        engine::SceneObject* child = root.Child(i);
        if (child->Name() == name && !child->IsDestroyMarked()) {
            return child;
        }
        if (engine::SceneObject* found = FindDescendant(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

void UIBase::ShowToast(const std::string& msg) {
    using TamsuFramework::Runtime::GameEntry;
    auto* ui = GameEntry::GetComponent<Runtime::Component::UIComponent>();
    ToastPage* toast = ui != nullptr ? ui->FindPage<ToastPage>() : nullptr;
    if (toast == nullptr) {
        Log::Error("no toast page to show \"" + msg + "\"");
        return;
    }
    toast->ShowMessage(msg);
}

engine::ClickEvent::ListenerId UIBase::AddClickListener(engine::Button& button, std::function<void()> action) {
    // The action may capture the page by plain pointer, so the weak reference is tested before it
    // runs. The action is tested too, because calling an empty std::function throws.
    engine::ObjectRef<UIBase> self(this);
    return button.OnClick().AddListener([self, action = std::move(action)] {
        if (self.Get() != nullptr && action) {
            action();
        }
    });
}

void UIBase::Subscribe(int eventId, core::EventHandler handler) {
    // An event and handler pair that is already held gets no second entry, so one event does not
    // run the handler twice. If the held entry is no longer subscribed, it is reused.
    for (Runtime::EventSubscription& held : m_openSubscriptions) {
        if (held.Holds(eventId, handler)) {
            if (!held.IsSubscribed()) {
                held.Subscribe(eventId, std::move(handler));
            }
            return;
        }
    }
    Runtime::EventSubscription& subscription = m_openSubscriptions.emplace_back();
    subscription.Subscribe(eventId, std::move(handler));
}

void UIBase::DropSubscriptions() {
    // Moved out first: a handler that runs while they end sees none left.
    std::vector<Runtime::EventSubscription> ending = std::move(m_openSubscriptions);
    m_openSubscriptions.clear();
    // Destroying the held objects is what ends the subscriptions.
    ending.clear();
}

// After OnClose the list is already empty and the drop does nothing; it matters for a page
// destroyed while still open.
void UIBase::OnDestroy() {
    // The event component keeps plain pointers to subscribed pages.
    DropSubscriptions();
    OnCloseAndDestory();
}

} // namespace TamsuFramework::UI
