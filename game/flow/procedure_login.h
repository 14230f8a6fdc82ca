#pragma once

#include "framework/event_subscription.h"
#include "framework/procedure_state.h"
#include "platform_services/account/anti_addiction_failed_args.h"
#include "platform_services/account/anti_addiction_success_args.h"
#include "platform_services/account/tap_tap_login_cancel_args.h"
#include "platform_services/account/tap_tap_login_failed_args.h"

// Sign-in: subscribes to the four outcomes, sets up the account service and
// starts the sign-in without waiting for it. The first outcome that ends
// the sign-in decides; later ones are logged and ignored, so a repeated
// acceptance can never load (and pay the offline reward) twice. A sign-in
// with no outcome after SignInTimeoutSeconds ends as failed, so the player
// is never left before a screen that waits forever.
class ProcedureLogin final : public ProcedureState {
public:
    static constexpr float SignInTimeoutSeconds = 30;
    // The title screen of the first scene, shown while signing in.
    static constexpr const char* LaunchScreenName = "LaunchScreen";

protected:
    void OnEnter(ProcedureOwner& procedureOwner) override;
    void OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) override;

private:
    void OnAntiAddictionSuccess(void* sender, AntiAddictionSuccessArgs& e);
    void OnAntiAddictionFailed(void* sender, AntiAddictionFailedArgs& e);
    void OnTapTapLoginCancel(void* sender, TapTapLoginCancelArgs& e);
    void OnTapTapLoginFailed(void* sender, TapTapLoginFailedArgs& e);
    // The saved state; a damaged value is shown in a box that quits.
    void LoadModelData();
    // False (and logged) once an outcome has already decided.
    bool Decide(const char* outcome);
    void Fail(const char* title, const char* text, const char* line);
    void SignInFailed();

    bool m_loginSuccess = false;
    bool m_decided = false;
    float m_waitedSeconds = 0;
    // The four outcomes, heard from the entry to the leave.
    TamsuFramework::Runtime::EventSubscription m_onSuccess;
    TamsuFramework::Runtime::EventSubscription m_onFailed;
    TamsuFramework::Runtime::EventSubscription m_onCancel;
    TamsuFramework::Runtime::EventSubscription m_onLoginFailed;
};
