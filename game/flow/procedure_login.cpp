#include "game/flow/procedure_login.h"

#include "engine/prefs/preference_store.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "framework/log.h"
#include "framework/ui/ui_component.h"
#include "game/flow/fatal_error.h"
#include "game/flow/procedure_game.h"
#include "game/screens/message_pages.h"
#include "game/screens/page_message.h"
#include "game/state/saved_state.h"
#include "game/state/saved_state_error.h"
#include "game_services/game_entry.h"
#include "platform_services/account/tap_tap_login_helper.h"

void ProcedureLogin::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureState::OnEnter(procedureOwner);
    m_waitedSeconds = 0;
    m_onSuccess.Subscribe<&ProcedureLogin::OnAntiAddictionSuccess>(this);
    m_onFailed.Subscribe<&ProcedureLogin::OnAntiAddictionFailed>(this);
    m_onCancel.Subscribe<&ProcedureLogin::OnTapTapLoginCancel>(this);
    m_onLoginFailed.Subscribe<&ProcedureLogin::OnTapTapLoginFailed>(this);
    try {
        TapTapLoginHelper::Init();
    } catch (const std::exception& e) {
        // A missing or damaged settings asset: say so instead of a frozen screen.
        Decide("the account settings");
        ReportFatal("登录失败", e.what());
        return;
    }
    TapTapLoginHelper::LoginAsync().Forget();
}

void ProcedureLogin::OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) {
    ProcedureState::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (m_loginSuccess) {
        ChangeProcedure<ProcedureGame>(procedureOwner);
        return;
    }
    // Real time: a paused or slowed game must not stretch the wait.
    m_waitedSeconds += realElapseSeconds;
    if (!m_decided && m_waitedSeconds >= SignInTimeoutSeconds) {
        Log::Error("sign-in: no answer after " + std::to_string(static_cast<int>(SignInTimeoutSeconds)) +
                   " s; later answers are ignored");
        SignInFailed();
    }
}

void ProcedureLogin::OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) {
    ProcedureState::OnLeave(procedureOwner, isShutdown);
    // The title screen of the launch gives way to the game.
    if (engine::SceneObject* launchScreen = engine::Runtime::Current().GetScenes().FindObject(LaunchScreenName)) {
        launchScreen->SetActive(false);
    }
    m_onSuccess.Reset();
    m_onFailed.Reset();
    m_onCancel.Reset();
    m_onLoginFailed.Reset();
}

bool ProcedureLogin::Decide(const char* outcome) {
    if (m_decided) {
        Log::Info(std::string("sign-in already decided; ignored: ") + outcome);
        return false;
    }
    m_decided = true;
    // The outcome is known: the title screen no longer says it is signing in.
    if (engine::SceneObject* launchScreen = engine::Runtime::Current().GetScenes().FindObject(LaunchScreenName)) {
        if (engine::SceneObject* status = launchScreen->Find("Tex_Status")) {
            status->SetActive(false);
        }
    }
    return true;
}

void ProcedureLogin::LoadModelData() {
    SavedState::Load();
    if (GameEntry::HasUI()) {
        GameEntry::UI().OpenUI<PageMessage>(UILayerType::Middle)->ShowOfflineMessageBox();
    }
}

void ProcedureLogin::OnAntiAddictionSuccess(void*, AntiAddictionSuccessArgs&) {
    if (!Decide("anti-addiction acceptance")) {
        return;
    }
    try {
        LoadModelData();
    } catch (const SavedStateError& e) {
        Log::Error(e.what());
        ReportFatal("存档损坏", "存档中的 " + e.Key() + " 无法读取，游戏将退出以免覆盖存档。");
        return;
    } catch (const engine::PreferenceLockedError& e) {
        Log::Error(e.what());
        ReportFatal("游戏已在运行", "游戏已在另一个窗口中运行，\n本窗口将退出。");
        return;
    } catch (const engine::PreferenceError& e) {
        // SQLite's own words go to the log; the player gets a few plain ones.
        Log::Error(e.what());
        ReportFatal("存档无法读取", "存档文件无法打开，游戏将退出以免覆盖存档。");
        return;
    } catch (const std::exception& e) {
        // The box cannot be shown: say so rather than leave the player waiting.
        Log::Error(e.what());
        ReportFatal("登录失败", "登录失败!");
        return;
    }
    m_loginSuccess = true;
    Log::Error("实名认证成功!");
}

void ProcedureLogin::Fail(const char* title, const char* text, const char* line) {
    if (!Decide(title)) {
        return;
    }
    // The box of a sign-in that did not go through; the run then fails.
    ReportFatal(title, text);
    Log::Error(line);
}

void ProcedureLogin::SignInFailed() {
    Fail("登录失败", "登录失败!", "登陆失败!");
}

void ProcedureLogin::OnTapTapLoginFailed(void*, TapTapLoginFailedArgs&) {
    SignInFailed();
}
void ProcedureLogin::OnTapTapLoginCancel(void*, TapTapLoginCancelArgs&) {
    Fail("登陆取消", "登陆被取消!", "登陆取消!");
}
void ProcedureLogin::OnAntiAddictionFailed(void*, AntiAddictionFailedArgs&) {
    Fail("认证失败", "实名认证失败!", "实名认证失败!");
}
