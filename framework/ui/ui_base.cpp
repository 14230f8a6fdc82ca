#include "framework/ui/ui_base.h"

#include "engine/audio/audio_clip.h"
#include "engine/field_reader.h"
#include "framework/audio/audio_component.h"
#include "framework/game_entry.h"
#include "framework/resource/resource_component.h"

namespace TamsuFramework::UI {

void UIBase::ReadFields(engine::FieldReader& fields) {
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
    PlayerUICloseAnim();
    GetObject().SetActive(false);
}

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

} // namespace TamsuFramework::UI
