#include "game/screens/page_dujie.h"

#include <fmt/format.h>

#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/tween/render_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "framework/event_component.h"
#include "framework/log.h"
#include "framework/procedure_component.h"
#include "game/state/game_model.h"
#include "game/state/player_data.h"
#include "game/state/tribulation_rules.h"
#include "game/tribulation/procedure_dujie.h"
#include "game/tribulation/tribulation_events.h"
#include "game_services/game_entry.h"

namespace {

// The strike animation, in seconds from each restart.
constexpr float CounterZoomSeconds = 0.5f;
constexpr float CounterFadeAt = 1.0f;
constexpr float CounterFadeSeconds = 1.0f;
constexpr float StrikeShowsAt = 2.1f;
constexpr float ShakeSeconds = 1.0f;
// 0.14 units of a view ten units tall, as the strike was framed; the world
// here is 1920 reference units tall, so 0.14 × 192 of them.
constexpr engine::Vec2 ShakeStrength{0, 0.14f * 192};
constexpr int ShakeVibrato = 10;
constexpr float ShakeRandomness = 90;
constexpr float DamageGrowSeconds = 0.9f;
constexpr float DamageGrownScale = 1.5f;
constexpr float DamageLeavesAt = 4.0f;
constexpr float DamageLeaveSeconds = 0.5f;
constexpr engine::Vec2 DamageLeavesTo{100, 100};

} // namespace

ProcedureDujie* PageDujie::procedureDujie() const {
    return GameEntry::Procedure().GetProcedure<ProcedureDujie>();
}

void PageDujie::OnCreate() {
    Tex_RemainThunderNumber = Bind<engine::Text>("Tex_RemainThunderNumber");
    m_counterGroup = Bind<engine::CanvasGroup>("Tex_RemainThunderNumber");
    Tex_Damage = Bind<engine::Text>("Tex_Damage");
    Sli_Xiuwei = Bind<engine::Slider>("Sli_Xiuwei");
    FindCamera();
    BuildSequence();
}

void PageDujie::FindCamera() {
    const engine::SceneManager& scenes = GetRuntime().GetScenes();
    const engine::Scene* own = &GetObject().GetScene();
    const engine::Scene* persistent = &GetRuntime().GetScenes().PersistentScene();
    engine::Camera* main = nullptr;
    for (engine::Camera* camera : scenes.FindAll<engine::Camera>(engine::Inactive::Exclude)) {
        const engine::Scene* scene = &camera->GetObject().GetScene();
        if ((scene == own || scene == persistent) && (main == nullptr || camera->Depth() < main->Depth())) {
            main = camera;
        }
    }
    m_camera.Reset(main);
    if (main == nullptr) {
        Log::Error("PageDujie: no camera lasts the whole run; the strikes do not shake the view");
    }
}

void PageDujie::BuildSequence() {
    engine::SceneObject& counter = Tex_RemainThunderNumber->GetObject();
    engine::SceneObject& damage = Tex_Damage->GetObject();
    engine::ObjectRef<engine::SceneObject> damageRef(&damage);
    auto showDamage = [damageRef](bool show) {
        return [damageRef, show] {
            if (engine::SceneObject* object = damageRef.Get()) {
                object->SetActive(show);
            }
        };
    };
    sequence = engine::NewSequence();
    sequence.InsertCallback(0, showDamage(false));
    sequence.Insert(0, engine::TweenScale(counter, 1, CounterZoomSeconds));
    sequence.Insert(CounterFadeAt, engine::TweenAlpha(*m_counterGroup, 0, CounterFadeSeconds));
    if (engine::Camera* camera = m_camera.Get()) {
        // The tween watches the camera: once it is gone it is never touched.
        sequence.Insert(StrikeShowsAt,
                        engine::ShakePosition(*camera, ShakeSeconds, ShakeStrength, ShakeVibrato, ShakeRandomness));
    }
    sequence.InsertCallback(StrikeShowsAt, showDamage(true));
    sequence.Insert(StrikeShowsAt, engine::TweenScale(damage, DamageGrownScale, DamageGrowSeconds));
    sequence.Insert(DamageLeavesAt, engine::TweenAlpha(*Tex_Damage, 0, DamageLeaveSeconds));
    sequence.Insert(DamageLeavesAt, engine::TweenLocalMove(damage, DamageLeavesTo, DamageLeaveSeconds));
    sequence.SetAutoKill(false);
    sequence.Pause();
}

void PageDujie::OnOpen() {
    UIBase::OnOpen();
    const std::int64_t need = GameModel::UpgradeNeedXiuwei();
    const tribulation_rules::RandomSource random = tribulation_rules::RandomSource::Engine();
    float total = 0;
    if (const auto band = tribulation_rules::ChooseBand(PlayerData::Instance().xiuwei, need)) {
        total = random.floatRange(tribulation_rules::Scaled(need, band->totalFrom),
                                  tribulation_rules::Scaled(need, band->totalTo));
        Sli_Xiuwei->SetMaxValue(tribulation_rules::Scaled(need, band->barFactor));
        Log::Error("雷劫总量:" + fmt::format("{}", total));
    }
    m_thunderDamages = tribulation_rules::SplitTheNumber(total, tribulation_rules::StrikeCount, random);
    Sli_Xiuwei->SetValue(Sli_Xiuwei->MaxValue());
    Tex_RemainThunderNumber->SetText("");
    Tex_Damage->SetText("");
}

int PageDujie::StrikeIndex() const {
    const ProcedureDujie* procedure = procedureDujie();
    const int index = procedure != nullptr ? tribulation_rules::StrikeCount - procedure->ThunderNumber : -1;
    if (index < 0 || static_cast<std::size_t>(index) >= m_thunderDamages.size()) {
        Log::Error("PageDujie: no strike under way (strikes left: " +
                   (procedure != nullptr ? std::to_string(procedure->ThunderNumber) : std::string("no procedure")) +
                   ")");
        return -1;
    }
    return index;
}

void PageDujie::PlayLeijieText() {
    const int index = StrikeIndex();
    if (index < 0) {
        return;
    }
    Tex_RemainThunderNumber->SetText("第<color=red>" + std::to_string(index + 1) + "</color>重雷劫");
    sequence.Restart();
}

void PageDujie::UpdateView() {
    UIBase::UpdateView();
    if (Sli_Xiuwei == nullptr) {
        return; // not created yet
    }
    const int index = StrikeIndex();
    if (index < 0) {
        return;
    }
    const float d = m_thunderDamages[static_cast<std::size_t>(index)];
    Sli_Xiuwei->SetValue(Sli_Xiuwei->Value() - d);
    Tex_Damage->SetText(tribulation_rules::DamageText(d));
    Log::Error("-" + fmt::format("{}", d));
    if (Sli_Xiuwei->Value() <= 0) {
        GameEntry::Event().FireNow(this, FailDujieArgs::Create());
    }
}
