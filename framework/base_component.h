#pragma once

#include <cstdint>

#include "framework/tamsu_framework_component.h"

namespace TamsuFramework::Runtime {

// Applies the run settings when it wakes and drives the core package: its
// update once per frame, its shutdown when destroyed. Only the registered
// instance drives the core; a duplicate still applies its own settings
// but never updates or shuts the core down a second time.
class BaseComponent final : public Component::TamsuFrameworkComponent {
public:
    static constexpr float DefaultDpi = 96;

    bool EditorResourceMode() const { return m_EditorResourceMode; }
    void SetEditorResourceMode(bool value) { m_EditorResourceMode = value; }
    std::uint8_t EditorLanguage() const { return m_EditorLanguage; }
    void SetEditorLanguage(std::uint8_t value) { m_EditorLanguage = value; }
    void* EditorResourceHelper() const { return m_EditorResourceHelper; }
    void SetEditorResourceHelper(void* helper) { m_EditorResourceHelper = helper; }

    int FrameRate() const { return m_FrameRate; }
    void SetFrameRate(int value);
    float GameSpeed() const { return m_GameSpeed; }
    // Below 0 or NaN becomes 0.
    void SetGameSpeed(float value);
    bool IsGamePaused() const { return m_GameSpeed <= 0; }
    bool IsNormalGameSpeed() const { return m_GameSpeed == 1; }
    bool RunInBackground() const { return m_RunInBackground; }
    void SetRunInBackground(bool value);
    bool NeverSleep() const { return m_NeverSleep; }
    void SetNeverSleep(bool value);

    void PauseGame();
    void ResumeGame();
    void ResetNormalGameSpeed();
    void Shutdown();

    void ReadFields(engine::FieldReader& fields) override;

protected:
    void OnWake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    bool DrivesCore() const;

    float m_GameSpeedBeforePause = 1;
    bool m_EditorResourceMode = true;
    std::uint8_t m_EditorLanguage = 0;
    int m_FrameRate = 30;
    float m_GameSpeed = 1;
    bool m_RunInBackground = true;
    bool m_NeverSleep = true;
    void* m_EditorResourceHelper = nullptr;
};

} // namespace TamsuFramework::Runtime
