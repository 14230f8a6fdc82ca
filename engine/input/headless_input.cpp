/*
 * Plays a queue of scripted pointer actions into Input. The Queue methods append lists of steps,
 * one list per frame, and Pump takes one list from the front in a frame, turns each step's place
 * into screen pixels and feeds it to Input. Widget names are looked up only at that moment, so a
 * script can click something that did not exist when it was queued. The press point is remembered
 * between frames, so that the release lands where the press did.
 */
#include "engine/input/headless_input.h"

#include <algorithm>
#include <functional>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/screen.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

// A name without a slash must equal the object's own name. One with a slash may be the tail of the
// path, but only from a whole segment: "PageMain/Btn_Break" matches "Root/PageMain/Btn_Break",
// while "Main/Btn_Break" does not, as the character before it is not a slash.
bool NameMatches(const SceneObject& object, const std::string& name) {
    if (name.find('/') == std::string::npos) {
        return object.Name() == name;
    }
    const std::string path = object.Path();
    return path == name ||
           (path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
            path[path.size() - name.size() - 1] == '/');
}

} // namespace

HeadlessInput::HeadlessInput(Runtime& runtime) : m_runtime(&runtime) {
    // Input's constructor registers the UiInput step that calls Pump, so Input has to exist even
    // if nothing else asks for it.
    runtime.GetService<Input>();
}

void HeadlessInput::QueueTap(Vec2 canvasPoint) {
    QueueFrame({{PointerEventType::Down, Where::Canvas, canvasPoint, {}, 0}});
    QueueFrame({{PointerEventType::Up, Where::PressPoint, {}, {}, 0}});
}

void HeadlessInput::QueueTapAtScreen(Vec2 screenPoint) {
    QueueFrame({{PointerEventType::Down, Where::Screen, screenPoint, {}, 0}});
    QueueFrame({{PointerEventType::Up, Where::PressPoint, {}, {}, 0}});
}

void HeadlessInput::QueueClick(std::string widgetName) {
    QueueFrame({{PointerEventType::Down, Where::Widget, {}, std::move(widgetName), 0}});
    QueueFrame({{PointerEventType::Up, Where::PressPoint, {}, {}, 0}});
}

void HeadlessInput::QueueDrag(Vec2 fromCanvas, Vec2 toCanvas, int frames) {
    // Zero or a negative count still gives one move, straight to the end. With 6, the drag takes 8
    // frames: the press, six moves with the third halfway, and the release.
    frames = std::max(frames, 1);
    QueueFrame({{PointerEventType::Down, Where::Canvas, fromCanvas, {}, 0}});
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        QueueFrame({{PointerEventType::Move,
                     Where::Canvas,
                     {Lerp(fromCanvas.x, toCanvas.x, t), Lerp(fromCanvas.y, toCanvas.y, t)},
                     {},
                     0}});
    }
    QueueFrame({{PointerEventType::Up, Where::Canvas, toCanvas, {}, 0}});
}

void HeadlessInput::QueueWheel(Vec2 canvasPoint, float steps) {
    // Both steps share one frame, so the pointer is already at the point when the wheel turns.
    QueueFrame({{PointerEventType::Move, Where::Canvas, canvasPoint, {}, 0},
                {PointerEventType::Wheel, Where::Canvas, canvasPoint, {}, steps}});
}

void HeadlessInput::QueueIdle(int frames) {
    for (int i = 0; i < frames; ++i) {
        // An empty list still uses up a frame when Pump takes it, and that is what makes the
        // pause.
        QueueFrame({});
    }
}

bool HeadlessInput::FindWidgetCentre(const std::string& name, Vec2& screenPoint) const {
    const Viewport viewport = m_runtime->GetService<Screen>().GetViewport();
    std::function<bool(SceneObject&)> visit = [&](SceneObject& object) {
        // An inactive or destroyed object hides its whole subtree from the search.
        if (!object.ActiveSelf() || object.IsDestroyMarked()) {
            return false;
        }
        if (NameMatches(object, name)) {
            // A match that is no UI node does not end the search; its children are still tried.
            if (std::optional<UiNode> node = UiTree::NodeOf(object, viewport)) {
                screenPoint = node->ScreenRect(viewport).Centre();
                return true;
            }
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            if (visit(*object.Child(i))) {
                return true;
            }
        }
        return false;
    };
    SceneManager& scenes = m_runtime->GetScenes();
    std::vector<Scene*> all = scenes.Scenes();
    // Searched last, so a widget in an ordinary scene wins over one of the same name here.
    all.push_back(&scenes.PersistentScene());
    for (Scene* scene : all) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            if (visit(*scene->RootObject(i))) {
                return true;
            }
        }
    }
    return false;
}

void HeadlessInput::Pump(Input& input) {
    const std::int64_t frame = m_runtime->GetTime().FrameCount();
    // The frame is marked only when something is taken, so actions queued later in a frame that
    // found the queue empty can still run in it.
    if (frame == m_pumpedFrame || m_frames.empty()) {
        return;
    }
    m_pumpedFrame = frame;
    std::vector<Step> steps = std::move(m_frames.front());
    m_frames.pop_front();
    const Viewport viewport = m_runtime->GetService<Screen>().GetViewport();
    for (const Step& step : steps) {
        Vec2 point = step.point;
        switch (step.where) {
        case Where::Canvas:
            point = viewport.ToScreen(step.point);
            break;
        case Where::Screen:
            break;
        case Where::Widget:
            if (!FindWidgetCentre(step.widget, point)) {
                EngineLog::Error("headless input: no active widget named '" + step.widget + "' to click");
                m_pressFailed = true;
                ++m_missedClicks;
                continue;
            }
            break;
        case Where::PressPoint:
            point = m_pressPoint;
            break;
        }
        if (step.type == PointerEventType::Down) {
            m_pressPoint = point;
            m_pressFailed = false;
        }
        // The press found no widget, so its release is dropped too; otherwise Input would see an
        // up with no down before it.
        if (step.where == Where::PressPoint && m_pressFailed) {
            continue;
        }
        switch (step.type) {
        case PointerEventType::Down:
            input.PointerDown(point);
            break;
        case PointerEventType::Up:
            input.PointerUp(point);
            break;
        case PointerEventType::Move:
            input.PointerMove(point);
            break;
        case PointerEventType::Wheel:
            input.Wheel(point, step.wheel);
            break;
        }
    }
}

} // namespace engine
