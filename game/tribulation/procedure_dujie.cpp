/*
 * Chains coroutines through one tribulation visit: entering loads the scene, finds the animation,
 * opens the screen and then starts the strike loop. The loop and the failure event each end in a
 * result box, whose confirmation only raises a completion flag; the per-frame update polls that
 * flag and changes procedure. The run number lets waiting loops and old box callbacks see that
 * their visit is over, and the failure flag keeps a lost tribulation from also being won.
 */
#include "game/tribulation/procedure_dujie.h"

#include <exception>

#include "engine/assets/asset_package_system.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "framework/log.h"
#include "framework/resource/resource_component.h"
#include "framework/ui/ui_component.h"
#include "game/flow/procedure_game.h"
#include "game/screens/page_dujie.h"
#include "game/screens/page_message.h"
#include "game/state/game_model.h"
#include "game/state/tribulation_rules.h"
#include "game/tribulation/tribulation_events.h"
#include "game_services/game_entry.h"

namespace {

// Background of the two result boxes; every other box uses 1.
constexpr int ResultBoxType = 0;
constexpr int OtherBoxType = 1;

} // namespace

void ProcedureDujie::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureState::OnEnter(procedureOwner);
    EnterAsync().Forget();
}

engine::Task<void> ProcedureDujie::EnterAsync() {
    m_isDujieComplete = false;
    m_isDujieFail = false;
    // OnLeave raises the number too, so the first visit runs as 1, is stale at 2, and a second
    // visit runs as 3.
    const int run = ++m_run;
    std::string failed;
    try {
        co_await GameEntry::Res().LoadSceneAsync(SceneName, engine::SceneLoadMode::Additive);
    } catch (const std::exception& e) {
        failed = e.what();
    }
    if (!failed.empty()) {
        ShowMissing("找不到渡劫场景\"Dujie\"，返回主界面", failed);
        co_return;
    }
    // Looked for before the screen opens, so a scene without it shows the
    // box alone rather than a tribulation that never strikes.
    engine::Scene* scene = engine::Runtime::Current().GetScenes().FindScene(SceneName);
    // A missing scene, object or animation behaviour all end as a null animation, so the single
    // check below covers the three.
    engine::SceneObject* animationObject = scene != nullptr ? scene->Find(AnimationObjectName) : nullptr;
    engine::KeyframeAnimation* animation =
        animationObject != nullptr ? animationObject->GetBehaviour<engine::KeyframeAnimation>() : nullptr;
    if (animation == nullptr) {
        ShowMissing("渡劫场景中没有\"雷劫动画\"，返回主界面", std::string("the scene \"Dujie\" has no object \"") +
                                                                  AnimationObjectName + "\" with a keyframe animation");
        co_return;
    }
    pageDujie.Reset(GameEntry::UI().OpenUI<PageDujie>(UILayerType::Middle));
    if (pageDujie.Get() == nullptr) {
        ShowMissing("渡劫界面无法打开，返回主界面", "the page PageDujie cannot be opened");
        co_return;
    }
    // Subscribed after the last early exit, so a visit that cannot start holds no subscription,
    // and before the loop, whose UpdateView may raise the failure.
    m_failDujie.Subscribe<&ProcedureDujie::FailDujie>(this);
    spAnim.Reset(animation);
    animationObject->SetActive(false);
    ThunderNumber = tribulation_rules::StrikeCount;
    Dujie(run).Forget();
}

// Must be asked after each wait in the loop: the visit may have ended or the page closed
// meanwhile, and the loop dereferences pageDujie without a check of its own.
bool ProcedureDujie::Striking(int run) const {
    return run == m_run && !m_isDujieFail && pageDujie.Get() != nullptr;
}

// The rest is waited after the last strike as well: the tenth hit lands at 47 s, the loop ends at
// 50 s and the success follows at 50.2 s.
engine::Task<void> ProcedureDujie::Dujie(int run) {
    while (ThunderNumber >= 1) {
        pageDujie->PlayLeijieText();
        co_await engine::Delay(StrikeLandsAfter);
        if (!Striking(run)) {
            co_return;
        }
        // Without the animation only the visual is dropped; the strike still goes through
        // UpdateView.
        if (engine::KeyframeAnimation* animation = spAnim.Get()) {
            animation->GetObject().SetActive(true);
            animation->SetAnimation(0, StrikeClip, engine::Loop::No);
        }
        // A strike that empties the bar runs FailDujie before this returns.
        pageDujie->UpdateView();
        if (m_isDujieFail) {
            co_return;
        }
        ThunderNumber -= 1;
        co_await engine::Delay(RestAfterStrike);
        if (!Striking(run)) {
            co_return;
        }
    }
    co_await engine::Delay(ResultAfterLastStrike);
    // The page no longer matters once every strike is survived, so only the run and the failure
    // flag are tested.
    if (run != m_run || m_isDujieFail) {
        co_return;
    }
    // Applied before ShowResult, whose first act is to save.
    tribulation_rules::ApplySuccess();
    ShowResult("渡劫成功", "境界提升");
}

void ProcedureDujie::FailDujie(void*, FailDujieArgs&) {
    if (m_isDujieFail) {
        return; // one loss per tribulation
    }
    // Set first, because the strike loop reads it as soon as UpdateView returns.
    m_isDujieFail = true;
    // Read once, so the loss and the text name the same amount.
    const std::int64_t need = GameModel::UpgradeNeedXiuwei();
    tribulation_rules::ApplyFailure(need);
    ShowResult("渡劫失败", tribulation_rules::FailureText(need));
}

void ProcedureDujie::ShowResult(const std::string& title, const std::string& text) {
    GameEntry::SaveModelData();
    const int run = m_run;
    const bool shown = PageMessage::OpenSingleMessageBox(
        title, text,
        [this, run] {
            // A box of run 1 confirmed when m_run is already 2 neither saves nor completes
            // anything.
            if (run != m_run) {
                return;
            }
            GameEntry::SaveModelData();
            m_isDujieComplete = true;
        },
        ResultBoxType);
    if (!shown) {
        // No box to confirm: the outcome is saved, so go home.
        Log::Error("渡劫结果无法显示: " + title);
        m_isDujieComplete = true;
    }
}

// Logs the detail and shows the player the text; no outcome was applied, so nothing is saved.
void ProcedureDujie::ShowMissing(const std::string& text, const std::string& detail) {
    Log::Error("渡劫无法开始: " + detail);
    const int run = m_run;
    const bool shown = PageMessage::OpenSingleMessageBox(
        "无法渡劫", text,
        [this, run] {
            if (run == m_run) {
                m_isDujieComplete = true;
            }
        },
        OtherBoxType);
    if (!shown) {
        m_isDujieComplete = true;
    }
}

void ProcedureDujie::OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) {
    ProcedureState::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    // The box callbacks have no procedureOwner, so the change of procedure waits for this poll.
    if (m_isDujieComplete) {
        GameEntry::UI().CloseUI<PageDujie>();
        ChangeProcedure<ProcedureGame>(procedureOwner);
    }
}

void ProcedureDujie::OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) {
    // A loop still waiting belongs to this visit: it ends here.
    ++m_run;
    LeaveAsync(procedureOwner, isShutdown).Forget();
}

// The base OnLeave runs only after the unload, so procedureOwner, held by reference, must outlive
// that wait.
engine::Task<void> ProcedureDujie::LeaveAsync(ProcedureOwner& procedureOwner, bool isShutdown) {
    if (isShutdown) {
        // The components are going away with the scenes: nothing to hide,
        // unsubscribe or unload.
        ProcedureState::OnLeave(procedureOwner, isShutdown);
        co_return;
    }
    GameEntry::UI().CloseAllUI();
    m_failDujie.Reset();
    // After a failed load there may be no scene to unload.
    if (engine::Runtime::Current().GetScenes().FindScene(SceneName) != nullptr) {
        co_await engine::Runtime::Current().GetService<engine::AssetPackageSystem>().UnloadSceneAsync(SceneName);
    }
    ProcedureState::OnLeave(procedureOwner, isShutdown);
}
