#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/frame/headless_backend.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

// A battle-like scene: a camera, `count` small world sprites with
// colliders spread over the view, and a canvas with a few widgets over
// them. Every frame walks the sprites, colliders, canvases and cameras.
void BuildWorld(engine::Runtime& runtime, int count) {
    engine::SceneManager& scenes = runtime.GetScenes();
    scenes.CreateObject("Camera")->AddBehaviour<engine::Camera>();
    engine::SurfacePtr pixels = engine::CreateArgbSurface(8, 8);
    SDL_FillRect(pixels.get(), nullptr, SDL_MapRGBA(pixels->format, 200, 180, 90, 255));
    auto sprite = engine::Sprite::FromSurface(std::move(pixels), "dot");
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* object = scenes.CreateObject("S" + std::to_string(i));
        object->SetLocalPosition({static_cast<float>(i % 40) * 25 - 500, static_cast<float>(i / 40) * 35 - 900});
        auto* renderer = object->AddBehaviour<engine::SpriteRenderer>();
        renderer->SetSprite(sprite);
        renderer->SetSortingOrder(i % 7);
        object->AddBehaviour<engine::Collider2D>()->size = {8, 8};
    }
    engine::SceneObject* root = scenes.CreateObject("UIRoot");
    root->AddBehaviour<engine::Canvas>();
    for (int i = 0; i < 10; ++i) {
        engine::SceneObject* widget = root->CreateChild("W" + std::to_string(i));
        widget->SetLocalPosition({0, 800 - static_cast<float>(i) * 160});
        widget->AddBehaviour<engine::RectTransform>()->SetSize({900, 120});
        widget->AddBehaviour<engine::Image>()->SetColor({0.2f, 0.4f, 0.35f, 0.8f});
    }
}

// One whole frame of the loop with `count` world sprites, drawn into the
// headless surface or (second argument 0) only stepped, as a long headless
// run steps the frames it does not save.
void BM_FrameWithSprites(benchmark::State& state) {
    engine::HeadlessOptions options;
    options.draw = state.range(1) != 0 ? engine::HeadlessDraw::EveryFrame : engine::HeadlessDraw::ScreenshotFramesOnly;
    engine::Runtime runtime(std::make_unique<engine::HeadlessBackend>(options));
    BuildWorld(runtime, static_cast<int>(state.range(0)));
    runtime.RunFrame();
    for (auto _ : state) {
        runtime.RunFrame();
    }
    state.counters["sprites"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameWithSprites)
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->ArgNames({"sprites", "drawn"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
