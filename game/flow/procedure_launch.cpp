/*
 * Runs the start-up steps one after another in a coroutine and changes to ProcedureLogin once all
 * of them have succeeded. The coroutine and OnUpdate share one flag, set after the last step and
 * polled on each update. A step that throws skips the rest, leaves the flag clear and ends in
 * ReportFatal, so sign-in is not reached.
 */
#include "game/flow/procedure_launch.h"

#include "framework/resource/resource_component.h"
#include "framework/ui/ui_component.h"
#include "game/flow/fatal_error.h"
#include "game/flow/procedure_login.h"
#include "game/screens/page_pop_message.h"
#include "game_services/data_component.h"
#include "game_services/game_entry.h"
#include "platform_services/adverts/topon_ad_helper.h"

void ProcedureLaunch::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureState::OnEnter(procedureOwner);
    EnterAsync().Forget();
}

engine::Task<void> ProcedureLaunch::EnterAsync() {
    std::string failed;
    try {
        // Has to run first, because the steps below reach their services through GameEntry.
        GameEntry::InitializeComponent();
        co_await GameEntry::Res().InitializeAssetSystem();
        co_await GameEntry::Data().ReadData();
        ToponAdHelper::InitAdvertising();
        GameEntry::UI().OpenUI<PagePopMessage>(UILayerType::Top);
        m_isFramewrokInitComplete = true;
    } catch (const std::exception& e) {
        failed = e.what();
    }
    if (!failed.empty()) {
        ReportFatal("启动失败", failed);
    }
}

void ProcedureLaunch::OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) {
    ProcedureState::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    if (m_isFramewrokInitComplete) {
        ChangeProcedure<ProcedureLogin>(procedureOwner);
    }
}

void ProcedureLaunch::OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) {
    ProcedureState::OnLeave(procedureOwner, isShutdown);
}
