#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/input/pointer_event.h"
#include "engine/math.h"
#include "engine/runtime.h"

namespace engine {

class Input;
class SceneObject;

// Scripted pointer input for tests and the headless mode. Each queued
// action takes whole frames: a tap goes down in one frame and up in the
// next, so "went down this frame" and the pressed look are seen as with a
// finger. Points are canvas reference units (from the canvas centre, Y up)
// or screen pixels; a click by widget name taps the centre of the first
// active UI object of that name (or whose path ends with it, for
// "PageMain/Btn_Break"), found when the press happens, and logs an error
// naming it if there is none. One frame's worth of the queue is fed to
// Input per frame: by the headless backend while it polls events, or at the
// UiInput phase under any other backend.
class HeadlessInput final : public RuntimeService {
public:
    explicit HeadlessInput(Runtime& runtime);

    void QueueTap(Vec2 canvasPoint);
    void QueueTapAtScreen(Vec2 screenPoint);
    void QueueClick(std::string widgetName);
    // Down at `from`, moves over `frames` frames, up at `to`.
    void QueueDrag(Vec2 fromCanvas, Vec2 toCanvas, int frames = 6);
    void QueueWheel(Vec2 canvasPoint, float steps);
    void QueueIdle(int frames);

    std::size_t PendingFrames() const { return m_frames.size(); }
    // Clicks that found no widget to press, since the start.
    int MissedClicks() const { return m_missedClicks; }
    bool Idle() const { return m_frames.empty(); }

    // Feeds the next frame's actions, once per frame (later calls in the
    // same frame do nothing).
    void Pump(Input& input);

    // The screen centre of the first active UI object named (or path-ending
    // with) `name`; false if there is none.
    bool FindWidgetCentre(const std::string& name, Vec2& screenPoint) const;

private:
    enum class Where { Canvas, Screen, Widget, PressPoint };
    struct Step {
        PointerEventType type;
        Where where;
        Vec2 point;
        std::string widget;
        float wheel = 0;
    };

    void QueueFrame(std::vector<Step> steps) { m_frames.push_back(std::move(steps)); }

    Runtime* m_runtime;
    std::deque<std::vector<Step>> m_frames;
    Vec2 m_pressPoint;
    std::int64_t m_pumpedFrame = -1;
    bool m_pressFailed = false;
    int m_missedClicks = 0;
};

} // namespace engine
