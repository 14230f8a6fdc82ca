#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/math.h"
#include "engine/frame/headless_backend.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_types.h"

namespace uitest {

// A runtime on the headless backend (540x960 unless a test asks for
// another size) with one canvas, and helpers to build widgets in code.
class UiTest : public ::testing::Test {
protected:
    explicit UiTest(engine::HeadlessOptions options = {}) {
        engine::RegisterUiTypes();
        auto backend = std::make_unique<engine::HeadlessBackend>(std::move(options));
        headless = backend.get();
        runtime = std::make_unique<engine::Runtime>(std::move(backend));
        canvasObject = runtime->GetScenes().CreateObject("UIRoot");
        canvas = canvasObject->AddBehaviour<engine::Canvas>();
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->RunFrame();
        }
    }

    // An object with a rectangle of `size` centred `position` from its parent's centre.
    engine::SceneObject& Rect(engine::SceneObject& parent, std::string name, engine::Vec2 position, engine::Vec2 size) {
        engine::SceneObject* object = parent.CreateChild(std::move(name));
        object->SetLocalPosition(position);
        object->AddBehaviour<engine::RectTransform>()->SetSize(size);
        return *object;
    }
    // The same with a plain-colour image on it.
    engine::Image& Box(engine::SceneObject& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                       engine::Color color = {1, 1, 1, 1}) {
        engine::Image* image = Rect(parent, std::move(name), position, size).AddBehaviour<engine::Image>();
        image->SetColor(color);
        return *image;
    }

    // Screen pixel of a canvas point on the current screen.
    engine::Vec2 ScreenOf(engine::Vec2 canvasPoint) const;
    SDL_Surface& Capture() { return headless->Capture(*runtime); }
    engine::Color PixelAt(engine::Vec2 screen) {
        return engine::HeadlessBackend::ReadPixel(headless->Surface(), static_cast<int>(screen.x),
                                                  static_cast<int>(screen.y));
    }

    engine::LogCapture log;
    engine::HeadlessBackend* headless = nullptr;
    std::unique_ptr<engine::Runtime> runtime;
    engine::SceneObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

inline engine::Vec2 UiTest::ScreenOf(engine::Vec2 canvasPoint) const {
    return engine::Viewport::Fit(headless->Width(), headless->Height()).ToScreen(canvasPoint);
}

// Whether two colours match within `tolerance` per channel (alpha ignored).
inline bool Near(engine::Color a, engine::Color b, float tolerance = 0.03f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A folder for test output under the build tree (or TMPDIR).
std::string ArtifactDir();

} // namespace uitest
