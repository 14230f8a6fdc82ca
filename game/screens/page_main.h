#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_base.h"
#include "game/screens/burst_effect.h"
#include "game/screens/realm_item.h"
#include "game/state/model_events.h"

// The home screen: points with their progress toward the level's
// requirement, realm and stage, the breakthrough (ordinary, the
// tribulation gate at every tenth level, the cap at level 100), the sound
// toggle, the realm panel and a rising "修为+{0}" for every tap.
//
// The page itself leaves the middle of the screen clear and takes no taps
// there, so the cultivator figure of the "Game" scene shows and is tapped
// through it. Every opening takes the sound source ("Square") and the
// breakthrough effect ("MagicCircleSimpleYellow") afresh from the scene,
// which is loaded anew at every return to the main game; a scene without
// them is logged and their parts do nothing.
//
// Template fields besides the widgets bound by name: "m_realmPanel",
// "m_realmItemOri", "m_breakPartical" (paths); "m_realmItemTemplate" and
// "m_popTextTemplate" (template addresses).
class PageMain : public UIBase {
public:
    void OnCreate() override;
    void OnOpen() override;
    // Rebuilds every widget from the saved state. While the page is open it
    // runs after every change the game model announces.
    void UpdateView() override;
    // A rising "修为+{0}" above the figure, then a refresh: the answer to a
    // tap's gain.
    void PopText(std::int64_t num);

    // The realm rows in table order, made once at creation.
    const std::vector<engine::ObjectRef<RealmItem>>& RealmItems() const { return m_realmItemList; }

    void ReadFields(engine::FieldReader& fields) override;

private:
    void LoadRealmItems();
    void OnBreakButtonClick();
    void OnMusicButtonClick();
    void OnOpenRealmPanelButtonClick();
    void OnCloseRealmPanelButtonClick();
    // The screens the home screen leads to, opened in front of it.
    template <class Page> void OpenPage();
    void OnXiuweiChanged(void* sender, XiuweiChangedArgs& e);
    void OnLevelChanged(void* sender, LevelChangedArgs& e);
    void OnBuildLevelChanged(void* sender, BuildLevelChangedArgs& e);

    // The sound source and the breakthrough effect of the current scene.
    void TakeSceneObjects();
    void ShowMusicState(float volume);
    void PlayBreakEffect();

    engine::Text* Tex_Pop = nullptr;
    engine::Text* Tex_Xiuwei = nullptr;
    engine::Text* Tex_MusicOpen = nullptr;
    engine::Text* Tex_XiuweiNick = nullptr;
    engine::Button* Btn_Break = nullptr;
    engine::Button* Btn_Build = nullptr;
    engine::Button* Btn_Challenge = nullptr;
    engine::Button* Btn_Train = nullptr;
    engine::Button* Btn_Music = nullptr;
    engine::Button* Btn_OpenRealmPanel = nullptr;
    engine::Button* Btn_CloseRealmPanel = nullptr;
    engine::Slider* Sli_Exp = nullptr;
    engine::Text* m_breakText = nullptr;
    engine::SceneObject* m_musicOffMark = nullptr;

    engine::ObjectRef<engine::SceneObject> m_realmPanel;
    engine::ObjectRef<engine::SceneObject> m_realmItemOri;
    std::string m_realmItemTemplate = "RealmItem";
    std::string m_popTextTemplate = "PopText";
    std::vector<engine::ObjectRef<RealmItem>> m_realmItemList;
    engine::ObjectRef<engine::AudioSource> m_audioSource;
    engine::ObjectRef<BurstEffect> m_breakParticle;
    engine::Tween m_breakTextTween;
    engine::ObjectRef<engine::SceneObject> m_breakPartical;
};
