#pragma once

#include <string>

namespace engine {

enum class SleepTimeout { NeverSleep, SystemSetting };

// Application and screen settings the game applies at start-up, and the
// quit request. The platform backend reads them each frame.
class Application {
public:
    // Frames per second the loop paces itself to; 0 or less: unpaced.
    int TargetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }

    bool RunInBackground() const { return m_runInBackground; }
    void SetRunInBackground(bool run) { m_runInBackground = run; }

    SleepTimeout ScreenSleepTimeout() const { return m_sleepTimeout; }
    void SetScreenSleepTimeout(SleepTimeout timeout) { m_sleepTimeout = timeout; }

    // Dots per inch the screen reports; 0 when it reports none.
    float ScreenDpi() const { return m_screenDpi; }
    void SetScreenDpi(float dpi) { m_screenDpi = dpi; }

    // Whether the game runs in its player (always, outside an editor).
    bool IsPlaying() const { return m_playing; }
    void SetPlaying(bool playing) { m_playing = playing; }

    // The loop ends after the current frame.
    void Quit() { m_quitRequested = true; }
    bool IsQuitRequested() const { return m_quitRequested; }

    // Whether the window has focus / is shown; the backend keeps it current.
    bool IsFocused() const { return m_focused; }
    void SetFocused(bool focused) { m_focused = focused; }

private:
    int m_targetFrameRate = 30;
    bool m_runInBackground = true;
    SleepTimeout m_sleepTimeout = SleepTimeout::SystemSetting;
    float m_screenDpi = 0;
    bool m_playing = true;
    bool m_quitRequested = false;
    bool m_focused = true;
};

} // namespace engine
