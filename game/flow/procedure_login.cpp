#include "game/flow/procedure_login.h"

#include "corelib/event_handler.h"
#include "framework/event_component.h"
#include "framework/log.h"
#include "framework/ui/ui_component.h"
#include "game/flow/fatal_error.h"
#include "game/flow/procedure_game.h"
#include "game/screens/message_pages.h"
#include "game/screens/page_message.h"
#include "game/state/saved_state.h"
#include "game/state/saved_state_error.h"
#include "game_services/game_entry.h"
#include "platform_services/account/anti_addiction_failed_args.h"
#include "platform_services/account/anti_addiction_success_args.h"
#include "platform_services/account/tap_tap_login_cancel_args.h"
#include "platform_services/account/tap_tap_login_failed_args.h"
#include "platform_services/account/tap_tap_login_helper.h"

using core::EventHandler;

void ProcedureLogin::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureState::OnEnter(procedureOwner);
    auto& events = GameEntry::Event();
    events.Subscribe(AntiAddictionSuccessArgs::EventId(),
                     EventHandler::Bind<&ProcedureLogin::OnAntiAddictionSuccess>(this));
    events.Subscribe(AntiAddictionFailedArgs::EventId(),
                     EventHandler::Bind<&ProcedureLogin::OnAntiAddictionFailed>(this));
    events.Subscribe(TapTapLoginCancelArgs::EventId(), EventHandler::Bind<&ProcedureLogin::OnTapTapLoginCancel>(this));
    events.Subscribe(TapTapLoginFailedArgs::EventId(), EventHandler::Bind<&ProcedureLogin::OnTapTapLoginFailed>(this));
    try {
        TapTapLoginHelper::Init();
    } catch (const std::exception& e) {
        // A missing or damaged settings asset: say so instead of a frozen screen.
        m_decided = true;
        ReportFatal("登录失败", e.what());
        return;
    }
    TapTapLoginHelper::LoginAsync().Forget();
}

void ProcedureLogin::OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) {
    ProcedureState::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (m_loginSuccess) {
        ChangeProcedure<ProcedureGame>(procedureOwner);
    }
}

void ProcedureLogin::OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) {
    ProcedureState::OnLeave(procedureOwner, isShutdown);
    auto& events = GameEntry::Event();
    events.Unsubscribe(AntiAddictionSuccessArgs::EventId(),
                       EventHandler::Bind<&ProcedureLogin::OnAntiAddictionSuccess>(this));
    events.Unsubscribe(AntiAddictionFailedArgs::EventId(),
                       EventHandler::Bind<&ProcedureLogin::OnAntiAddictionFailed>(this));
    events.Unsubscribe(TapTapLoginCancelArgs::EventId(),
                       EventHandler::Bind<&ProcedureLogin::OnTapTapLoginCancel>(this));
    events.Unsubscribe(TapTapLoginFailedArgs::EventId(),
                       EventHandler::Bind<&ProcedureLogin::OnTapTapLoginFailed>(this));
}

bool ProcedureLogin::Decide(const char* outcome) {
    if (m_decided) {
        Log::Info(std::string("sign-in already decided; ignored: ") + outcome);
        return false;
    }
    m_decided = true;
    return true;
}

void ProcedureLogin::LoadModelData() {
    SavedState::Load();
    if (GameEntry::HasUI()) {
        GameEntry::UI().OpenUI<PageMessage>(UILayerType::Middle)->ShowOfflineMessageBox();
    }
}

void ProcedureLogin::OnAntiAddictionSuccess(void*, EventArgBase&) {
    if (!Decide("anti-addiction acceptance")) {
        return;
    }
    try {
        LoadModelData();
    } catch (const SavedStateError& e) {
        ReportFatal("存档损坏", "存档中的 " + e.Key() + " 无法读取，游戏将退出以免覆盖存档。");
        return;
    } catch (const std::exception& e) {
        // The store cannot be opened or the box cannot be shown: say so
        // rather than leave the player waiting.
        ReportFatal("登录失败", e.what());
        return;
    }
    m_loginSuccess = true;
    Log::Error("实名认证成功!");
}

void ProcedureLogin::Fail(const char* title, const char* text, const char* line) {
    if (!Decide(title)) {
        return;
    }
    GameEntry::UI().OpenUI<PageMessage>(UILayerType::Middle)->ShowSingleMessageBox(title, text, QuitApplication, 1);
    Log::Error(line);
}

void ProcedureLogin::OnTapTapLoginFailed(void*, EventArgBase&) {
    Fail("登录失败", "登录失败!", "登陆失败!");
}
void ProcedureLogin::OnTapTapLoginCancel(void*, EventArgBase&) {
    Fail("登陆取消", "登陆被取消!", "登陆取消!");
}
void ProcedureLogin::OnAntiAddictionFailed(void*, EventArgBase&) {
    Fail("认证失败", "实名认证失败!", "实名认证失败!");
}
