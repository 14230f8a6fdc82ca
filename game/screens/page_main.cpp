#include "game/screens/page_main.h"

#include <memory>

#include "engine/assets/template_asset.h"
#include "engine/field_reader.h"
#include "engine/runtime.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "framework/log.h"
#include "framework/ui/row_list.h"
#include "framework/ui/ui_component.h"
#include "framework/utility/float_extension.h"
#include "game/screens/page_build.h"
#include "game/screens/page_challenge.h"
#include "game/screens/page_dujie_window.h"
#include "game/screens/page_rigui.h"
#include "game/state/game_model.h"
#include "game/state/player_data.h"
#include "game_services/config/tables.h"
#include "game_services/data_component.h"
#include "game_services/game_entry.h"

namespace {

// Where a rising text ends (local Y in the page) and how long it takes.
constexpr float PopTargetY = 350;
constexpr float PopSeconds = 1;
// The breakthrough text turns opaque and fades back over this long.
constexpr float BreakTextSeconds = 2;

} // namespace

void PageMain::ReadFields(engine::FieldReader& fields) {
    UIBase::ReadFields(fields);
    fields.Read("m_realmPanel", m_realmPanel);
    fields.Read("m_realmItemOri", m_realmItemOri);
    fields.Read("m_realmItemTemplate", m_realmItemTemplate);
    fields.Read("m_popTextTemplate", m_popTextTemplate);
    fields.Read("m_breakPartical", m_breakPartical);
}

void PageMain::OnCreate() {
    Tex_Pop = Bind<engine::Text>("Tex_Pop");
    Tex_Xiuwei = Bind<engine::Text>("Tex_Xiuwei");
    Tex_MusicOpen = Bind<engine::Text>("Tex_MusicOpen");
    Tex_XiuweiNick = Bind<engine::Text>("Tex_XiuweiNick");
    Btn_Break = Bind<engine::Button>("Btn_Break");
    Btn_Music = Bind<engine::Button>("Btn_Music");
    Btn_OpenRealmPanel = Bind<engine::Button>("Btn_OpenRealmPanel");
    Sli_Exp = Bind<engine::Slider>("Sli_Exp");
    m_breakText = Btn_Break->GetObject().GetBehaviourInChildren<engine::Text>(engine::Inactive::Include);
    if (m_breakText == nullptr) {
        throw TamsuFramework::UI::UIBindError("page 'PageMain': Btn_Break has no text among its children");
    }
    // The screens behind these buttons come with their own folders; a
    // template without them is a home screen without them.
    Btn_Build = FindWidget<engine::Button>("Btn_Build");
    Btn_Challenge = FindWidget<engine::Button>("Btn_Challenge");
    Btn_Train = FindWidget<engine::Button>("Btn_Train");
    Btn_CloseRealmPanel = FindWidget<engine::Button>("Btn_CloseRealmPanel");
    m_musicOffMark = FindDescendant(GetObject(), "Img_MusicOff");

    AddClickListener(*Btn_Music, &PageMain::OnMusicButtonClick);
    if (Btn_Build != nullptr) {
        AddClickListener(*Btn_Build, &PageMain::OpenPage<PageBuild>);
    }
    if (Btn_Challenge != nullptr) {
        AddClickListener(*Btn_Challenge, &PageMain::OpenPage<PageChallenge>);
    }
    if (Btn_Train != nullptr) {
        AddClickListener(*Btn_Train, &PageMain::OpenPage<PageRigui>);
    }
    AddClickListener(*Btn_Break, &PageMain::OnBreakButtonClick);
    AddClickListener(*Btn_OpenRealmPanel, &PageMain::OnOpenRealmPanelButtonClick);
    // A tap on the shade around the realm window closes it as well.
    if (auto* shade = FindWidget<engine::Button>("Img_Mask")) {
        AddClickListener(*shade, &PageMain::OnCloseRealmPanelButtonClick);
    }
    if (Btn_CloseRealmPanel != nullptr) {
        AddClickListener(*Btn_CloseRealmPanel, &PageMain::OnCloseRealmPanelButtonClick);
    }
    LoadRealmItems();
}

void PageMain::LoadRealmItems() {
    engine::SceneObject* parent = m_realmItemOri.Get();
    if (parent == nullptr) {
        Log::Error("PageMain: m_realmItemOri is not set; the realm panel stays empty");
        return;
    }
    const cfg::Tables* tables = GameEntry::Data().TableMaps();
    if (tables == nullptr) {
        return;
    }
    m_realmItemList = TamsuFramework::UI::FillRowList<RealmItem>(
        *parent, m_realmItemTemplate, tables->TBLevel.DataList(),
        [](RealmItem& item, const cfg::Level& row) {
            item.SetData(row);
            item.UpdateView();
        },
        "PageMain");
}

void PageMain::OnOpen() {
    UIBase::OnOpen();
    // Every change of the records shows while the page is open; a hidden
    // page catches up here instead.
    SubscribeWhileOpen<&PageMain::OnXiuweiChanged>();
    SubscribeWhileOpen<&PageMain::OnLevelChanged>();
    SubscribeWhileOpen<&PageMain::OnBuildLevelChanged>();
    TakeSceneObjects();
    UpdateView();
}

void PageMain::OnXiuweiChanged(void*, XiuweiChangedArgs& e) {
    if (e.Cause == XiuweiCause::Tap) {
        PopText(e.Delta);
    } else {
        UpdateView();
    }
}

void PageMain::OnLevelChanged(void*, LevelChangedArgs&) {
    UpdateView();
}

void PageMain::OnBuildLevelChanged(void*, BuildLevelChangedArgs&) {
    // Building 0 sets the tap gain, which the page shows nowhere yet; the
    // points it leads to are announced on their own.
    UpdateView();
}

template <class Page> void PageMain::OpenPage() {
    GameEntry::UI().OpenUI<Page>(UILayerType::Middle);
}

void PageMain::TakeSceneObjects() {
    engine::SceneManager& scenes = GetRuntime().GetScenes();

    engine::SceneObject* square = scenes.FindObject("Square");
    m_audioSource.Reset(square != nullptr ? square->GetBehaviour<engine::AudioSource>() : nullptr);
    if (engine::AudioSource* source = m_audioSource.Get()) {
        // The label follows the music of this scene, not the last scene's.
        ShowMusicState(source->Volume());
    } else {
        Log::Error("PageMain: the scene has no object \"Square\" with an audio source; the sound toggle does nothing");
    }

    m_breakTextTween.Kill();
    m_breakTextTween = engine::Tween();
    engine::SceneObject* effect = scenes.FindObject("MagicCircleSimpleYellow");
    m_breakParticle.Reset(effect != nullptr ? effect->GetBehaviour<BurstEffect>() : nullptr);
    if (effect == nullptr || m_breakParticle.Get() == nullptr) {
        Log::Error("PageMain: the scene has no object \"MagicCircleSimpleYellow\" with a burst effect; "
                   "breakthroughs show no effect");
    }
    engine::Text* text =
        effect != nullptr ? effect->GetBehaviourInChildren<engine::Text>(engine::Inactive::Include) : nullptr;
    if (text == nullptr) {
        if (effect != nullptr) {
            Log::Error("PageMain: \"MagicCircleSimpleYellow\" has no text; breakthroughs show no text");
        }
        return;
    }
    // From opaque back to the alpha the scene gives the text; hidden until
    // a breakthrough restarts it.
    m_breakTextTween = engine::TweenAlpha(*text, 1, BreakTextSeconds).From();
    m_breakTextTween.SetEase(engine::Ease::InQuad).SetAutoKill(false).Pause();
    text->SetAlpha(0);
}

void PageMain::UpdateView() {
    if (Tex_Xiuwei == nullptr) {
        return; // not created yet
    }
    const PlayerData& player = PlayerData::Instance();
    const std::int64_t need = GameModel::UpgradeNeedXiuwei();
    const std::int64_t points = player.xiuwei;
    const auto pointsF = static_cast<float>(points);

    Sli_Exp->SetMinValue(0);
    Sli_Exp->SetMaxValue(static_cast<float>(need));
    Sli_Exp->SetValue(pointsF);

    Tex_Xiuwei->SetText("修为:" + FloatExtension::FormatGeneral7(pointsF));

    const int stage = player.level % 10;
    const int realm = player.level / 10;
    int realmIndex = realm;
    std::string stageText;
    if (stage != 0) {
        stageText = std::to_string(stage) + "阶";
    } else {
        realmIndex = realm - 1;
        stageText = pointsF >= Sli_Exp->MaxValue() ? "大圆满" : "10阶";
    }
    m_breakText->SetText(stage == 0 ? "渡劫" : "突破");
    if (engine::SceneObject* mark = m_breakPartical.Get()) {
        mark->SetActive(points >= need);
    }

    const cfg::Tables* tables = GameEntry::Data().TableMaps();
    const cfg::Level* row = tables != nullptr ? tables->TBLevel.GetOrDefault(realmIndex) : nullptr;
    if (row == nullptr) {
        // The refresh runs inside the accrual loops: a missing realm keeps
        // the old name rather than ending them.
        Log::Error("PageMain: tblevel has no realm " + std::to_string(realmIndex) + " for level " +
                   std::to_string(player.level));
        return;
    }
    Tex_XiuweiNick->SetText(row->Name + stageText);
}

void PageMain::PopText(std::int64_t num) {
    if (Tex_Pop == nullptr) {
        return; // not created yet
    }
    Tex_Pop->SetText("修为+" + std::to_string(num));
    if (std::shared_ptr<engine::TemplateAsset> popTemplate =
            TamsuFramework::UI::LoadTemplate(m_popTextTemplate, "PageMain")) {
        engine::SceneObject& copy = popTemplate->Instantiate(GetObject());
        const engine::SceneObject& model = Tex_Pop->GetObject();
        copy.GetTransform() = model.GetTransform();
        copy.SetActive(true);
        if (engine::Text* text = copy.GetBehaviourInChildren<engine::Text>(engine::Inactive::Include)) {
            text->SetText(Tex_Pop->GetText());
            engine::TweenAlpha(*text, 0, PopSeconds).SetEase(engine::Ease::InQuad);
        }
        engine::ObjectRef<engine::SceneObject> rising(&copy);
        engine::TweenLocalMoveY(copy, PopTargetY, PopSeconds).SetEase(engine::Ease::Linear).OnComplete([rising] {
            if (engine::SceneObject* object = rising.Get()) {
                object->Destroy();
            }
        });
    }
    UpdateView();
}

void PageMain::OnBreakButtonClick() {
    switch (GameModel::CheckBreakthrough()) {
    case GameModel::Breakthrough::AtCap:
        ShowToast("已达登仙期无法继续突破!");
        return;
    case GameModel::Breakthrough::NotEnough:
        ShowToast("修为不足，无法突破!");
        return;
    case GameModel::Breakthrough::Ready:
        // The effect starts before the new level shows, in the same frame.
        PlayBreakEffect();
        GameModel::RaiseLevel();
        return;
    case GameModel::Breakthrough::GateNotEnough:
        ShowToast("修为不足50%，无法渡劫!");
        return;
    case GameModel::Breakthrough::GateOpen:
        OpenPage<PageDujieWindow>();
        return;
    }
}

void PageMain::PlayBreakEffect() {
    if (BurstEffect* effect = m_breakParticle.Get()) {
        effect->Play();
    }
    m_breakTextTween.Restart();
}

void PageMain::OnMusicButtonClick() {
    engine::AudioSource* source = m_audioSource.Get();
    if (source == nullptr) {
        Log::Error("PageMain: no sound source \"Square\" to switch");
        return;
    }
    source->SetVolume(source->Volume() > 0.5f ? 0.0f : 1.0f);
    ShowMusicState(source->Volume());
}

void PageMain::ShowMusicState(float volume) {
    const bool on = volume > 0.5f;
    Tex_MusicOpen->SetText(std::string("音效:") + (on ? "开" : "关"));
    if (m_musicOffMark != nullptr) {
        m_musicOffMark->SetActive(!on);
    }
}

void PageMain::OnOpenRealmPanelButtonClick() {
    if (engine::SceneObject* panel = m_realmPanel.Get()) {
        // In front of the rising texts still on their way.
        panel->SetAsLastSibling();
        panel->SetActive(true);
    }
    for (const engine::ObjectRef<RealmItem>& item : m_realmItemList) {
        if (RealmItem* row = item.Get()) {
            row->UpdateView();
        }
    }
}

void PageMain::OnCloseRealmPanelButtonClick() {
    if (engine::SceneObject* panel = m_realmPanel.Get()) {
        panel->SetActive(false);
    }
}
