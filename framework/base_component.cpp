/*
 * Copies the run settings from scene fields into the application and the clock, and forwards frame
 * updates and shutdown to the core. The setters update both the stored field and the running
 * engine, so the getters report what was last applied. Pausing is a game speed of 0, with the
 * earlier speed kept aside for resuming.
 */
#include "framework/base_component.h"

#include <cmath>

#include "corelib/core_entry.h"
#include "corelib/settings.h"
#include "engine/field_reader.h"
#include "engine/runtime.h"
#include "framework/game_entry.h"
#include "framework/log.h"

namespace TamsuFramework::Runtime {

// The initial values in the class stand in for fields the scene omits; OnWake then applies the
// result.
void BaseComponent::ReadFields(engine::FieldReader& fields) {
    fields.Read("m_EditorResourceMode", m_EditorResourceMode);
    fields.Read("m_FrameRate", m_FrameRate);
    fields.Read("m_GameSpeed", m_GameSpeed);
    fields.Read("m_RunInBackground", m_RunInBackground);
    fields.Read("m_NeverSleep", m_NeverSleep);
}

void BaseComponent::OnWake() {
    TamsuFrameworkComponent::OnWake();
    engine::Runtime& runtime = GetRuntime();
    engine::Application& app = runtime.GetApplication();

    float dpi = app.ScreenDpi();
    // A screen density that is NaN, zero or negative is replaced by the default.
    core::Settings::SetScreenDpi(std::isnan(dpi) || dpi <= 0 ? DefaultDpi : dpi);

    // There is no editor here: its resource mode never applies.
    m_EditorResourceMode = false;

    app.SetTargetFrameRate(m_FrameRate);
    runtime.GetTime().SetTimeScale(m_GameSpeed);
    app.SetRunInBackground(m_RunInBackground);
    app.SetScreenSleepTimeout(m_NeverSleep ? engine::SleepTimeout::NeverSleep : engine::SleepTimeout::SystemSetting);
}

// Compares this instance with the registered one, so a duplicate gets false in both Update and
// OnDestroy.
bool BaseComponent::DrivesCore() const {
    return GameEntry::GetComponent<BaseComponent>() == this;
}

void BaseComponent::Update() {
    if (!DrivesCore()) {
        return;
    }
    const engine::Time& time = GetRuntime().GetTime();
    core::CoreEntry::Update(time.DeltaTime(), time.UnscaledDeltaTime());
}

void BaseComponent::OnApplicationQuit() {
    StopAllRoutines();
}

void BaseComponent::OnDestroy() {
    if (DrivesCore()) {
        core::CoreEntry::Shutdown();
    }
}

void BaseComponent::SetFrameRate(int value) {
    m_FrameRate = value;
    GetRuntime().GetApplication().SetTargetFrameRate(value);
}

void BaseComponent::SetGameSpeed(float value) {
    // NaN needs its own test, because comparing it with 0 is false and would let it through.
    m_GameSpeed = std::isnan(value) || value < 0 ? 0.0f : value;
    GetRuntime().GetTime().SetTimeScale(m_GameSpeed);
}

void BaseComponent::SetRunInBackground(bool value) {
    m_RunInBackground = value;
    GetRuntime().GetApplication().SetRunInBackground(value);
}

void BaseComponent::SetNeverSleep(bool value) {
    m_NeverSleep = value;
    GetRuntime().GetApplication().SetScreenSleepTimeout(value ? engine::SleepTimeout::NeverSleep
                                                              : engine::SleepTimeout::SystemSetting);
}

void BaseComponent::PauseGame() {
    // A second pause must not run on: it would save 0 as the speed to return to, and resuming
    // would leave the game paused.
    if (m_GameSpeed <= 0) {
        return;
    }
    m_GameSpeedBeforePause = m_GameSpeed;
    m_GameSpeed = 0;
    GetRuntime().GetTime().SetTimeScale(0);
}

void BaseComponent::ResumeGame() {
    if (m_GameSpeed > 0) {
        return;
    }
    // Returns to the speed saved by the last pause, for example 2 if the game ran at 2, or to 1 if
    // PauseGame never saved one.
    SetGameSpeed(m_GameSpeedBeforePause);
}

void BaseComponent::ResetNormalGameSpeed() {
    if (m_GameSpeed == 1) {
        return;
    }
    m_GameSpeed = 1;
    GetRuntime().GetTime().SetTimeScale(1);
}

// Destroys the whole object, not just this component; the core's shutdown follows from OnDestroy.
void BaseComponent::Shutdown() {
    GetObject().Destroy();
}

} // namespace TamsuFramework::Runtime
