/*
 * Times drawing a page of mixed widgets and finding the widget under a point on it. Both
 * benchmarks build the same page through one helper and differ in what they time: a full headless
 * capture, with the text cache on or off, or a single raycast.
 */
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/frame/headless_backend.h"
#include "engine/render/sprite.h"
#include "engine/runtime.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycaster.h"

namespace {

// A page of `count` widgets in a grid: a third plain panels, a third
// nine-sliced sprite buttons, a third texts that differ from each other.
engine::SceneObject& BuildPage(engine::Runtime& runtime, int count) {
    engine::SceneObject* root = runtime.GetScenes().CreateObject("UIRoot");
    root->AddBehaviour<engine::Canvas>();
    auto button = engine::Sprite::Import("assets/ui/button_jade.svg");
    // 50 widgets make 5 columns and 10 rows of 216 x 192 cells; 500 make 20 columns and 25 rows of
    // 54 x 76.8. The row count rounds up, so a partly filled last row still fits on the page.
    const int columns = count > 100 ? 20 : 5;
    const float cellW = 1080.0f / static_cast<float>(columns);
    const float cellH = 1920.0f / static_cast<float>((count + columns - 1) / columns);
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* object = root->CreateChild("W" + std::to_string(i));
        // Cell centres, counted from the top left of a page whose origin is its middle: with 50
        // widgets the first lies at (-432, 864).
        object->SetLocalPosition({-540 + cellW * (static_cast<float>(i % columns) + 0.5f),
                                  960 - cellH * (static_cast<float>(i / columns) + 0.5f)});
        object->AddBehaviour<engine::RectTransform>()->SetSize({cellW * 0.9f, cellH * 0.9f});
        switch (i % 3) {
        case 0:
            object->AddBehaviour<engine::Image>()->SetColor({0.2f, 0.4f, 0.35f, 0.8f});
            break;
        case 1: {
            auto* image = object->AddBehaviour<engine::Image>();
            image->SetSprite(button);
            image->SetSlice({64, 62, 64, 62});
            break;
        }
        default: {
            auto* text = object->AddBehaviour<engine::Text>();
            // The index makes every string different, so no two texts on the page can share a
            // rendering.
            text->SetText("修为:" + std::to_string(1000 + i));
            text->SetFontSize(24);
            text->SetOutline(2, {0, 0, 0, 1});
            break;
        }
        }
    }
    return *root;
}

void BM_DrawPage(benchmark::State& state) {
    engine::HeadlessOptions options;
    options.textCaching = state.range(1) != 0 ? engine::TextCaching::On : engine::TextCaching::Off;
    auto backend = std::make_unique<engine::HeadlessBackend>(options);
    // Taken before the move below empties the pointer; the backend itself stays at the same
    // address, now owned by the runtime.
    engine::HeadlessBackend& headless = *backend;
    engine::Runtime runtime(std::move(backend));
    BuildPage(runtime, static_cast<int>(state.range(0)));
    // The first capture is untimed, so with the cache on the loop measures later draws, not the
    // first one.
    headless.Capture(runtime);
    for (auto _ : state) {
        benchmark::DoNotOptimize(headless.Capture(runtime).pixels);
    }
    state.SetLabel(state.range(1) != 0 ? "text cache" : "no text cache");
    state.counters["widgets"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_DrawPage)->ArgsProduct({{50, 500}, {1, 0}})->Unit(benchmark::kMillisecond);

void BM_RaycastPage(benchmark::State& state) {
    engine::Runtime runtime(std::make_unique<engine::HeadlessBackend>());
    BuildPage(runtime, static_cast<int>(state.range(0)));
    float x = 0;
    for (auto _ : state) {
        // Steps x from 0 to 532 by 7 and starts over, so successive rays hit different columns.
        x = x > 530 ? 0 : x + 7;
        benchmark::DoNotOptimize(engine::UiRaycaster::Raycast(runtime, {x, 480}));
    }
}
BENCHMARK(BM_RaycastPage)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
