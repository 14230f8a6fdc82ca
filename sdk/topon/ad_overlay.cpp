/*
 * Puts an advert screen up in the engine's persistent scene and takes it down again. Present and
 * Dismiss only post work; Show and Hide do it when the dispatcher runs them. Show builds the page
 * from the JSON template under a new root and adds a view, whose Bind finds the page's parts by
 * path and whose Refresh redraws them on each Update. A tap on the close button destroys the root
 * and reports the placement to the SDK. The root reference and placement id, shared by Show and
 * Hide, tell which advert is up.
 */
#include "sdk/topon/ad_overlay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <functional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/dispatcher.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_types.h"

namespace sdk::topon {
namespace {

constexpr float Pi = 3.14159265f;

// The advert itself, laid out on the 1080x1920 reference canvas. The
// blocker reaches far past the canvas so that the bars of a wider or
// taller screen catch taps too.
constexpr const char* PageTemplate = R"json({
  "name": "AdPage",
  "behaviours": [{"type": "RectTransform", "fields": {"anchor": "stretch"}}],
  "children": [
    {"name": "Img_AdBlocker", "behaviours": [
      {"type": "RectTransform", "fields": {"anchor": "stretch", "margins": [-4320, -4320, -4320, -4320]}},
      {"type": "Image", "fields": {"color": "#070A1C"}}]},
    {"name": "Img_Poster", "behaviours": [
      {"type": "RectTransform", "fields": {"anchor": "stretch"}},
      {"type": "Image", "fields": {"sprite": "ui_ad_poster", "raycastTarget": false}}]},

    {"name": "Tex_Headline", "position": [0, 640], "behaviours": [
      {"type": "RectTransform", "fields": {"size": [1040, 140]}},
      {"type": "Text", "fields": {"text": "萌鲸出海 奇遇不停", "fontSize": 100, "bold": true, "color": "#FFF4CF",
                                   "outline": 6, "outlineColor": "#2A1466", "shadow": [0, -7],
                                   "shadowColor": [0.05, 0.02, 0.2, 0.6]}}]},
    {"name": "Tex_Slogan", "position": [0, 530], "behaviours": [
      {"type": "RectTransform", "fields": {"size": [960, 64]}},
      {"type": "Text", "fields": {"text": "潜入星光海，和泡泡鲸一起环游七大海域", "fontSize": 42, "color": "#FFFFFF",
                                   "outline": 3, "outlineColor": "#3A1E78", "shadow": [0, -3]}}]},

    {"name": "Img_Card", "position": [0, -610], "behaviours": [
      {"type": "RectTransform", "fields": {"size": [1000, 620]}},
      {"type": "Image", "fields": {"color": [1, 1, 1, 0.97], "cornerRadius": 56, "raycastTarget": false}}],
     "children": [
      {"name": "Img_Icon", "position": [-345, 165], "behaviours": [
        {"type": "RectTransform", "fields": {"size": [190, 190]}},
        {"type": "Image", "fields": {"sprite": "ui_ad_icon", "raycastTarget": false}}]},
      {"name": "Tex_Name", "position": [95, 222], "behaviours": [
        {"type": "RectTransform", "fields": {"size": [620, 76]}},
        {"type": "Text", "fields": {"text": "泡泡鲸大冒险", "fontSize": 60, "bold": true, "color": "#1D2A4D",
                                     "align": "left"}}]},
      {"name": "Tex_Tags", "position": [95, 160], "behaviours": [
        {"type": "RectTransform", "fields": {"size": [620, 46]}},
        {"type": "Text", "fields": {"text": "休闲 · 冒险 · 海洋收集", "fontSize": 32, "color": "#6B7A99",
                                     "align": "left"}}]},
      {"name": "Tex_Rating", "position": [95, 106], "behaviours": [
        {"type": "RectTransform", "fields": {"size": [620, 46]}},
        {"type": "Text", "fields": {"text": "<color=#FFAA1C>★★★★★</color>  4.9  |  萤灯工作室", "fontSize": 30,
                                     "color": "#6B7A99", "align": "left"}}]},
      {"name": "Tex_Description", "position": [0, -22], "behaviours": [
        {"type": "RectTransform", "fields": {"size": [880, 110]}},
        {"type": "Text", "fields": {"text": "驾驶泡泡鲸穿越七片海域，收集星光贝壳，结识海洋伙伴，建造属于你的梦幻海底乐园！",
                                     "fontSize": 33, "color": "#44506B", "lineSpacing": 1.2}}]},
      {"name": "Img_Cta", "position": [0, -196], "behaviours": [
        {"type": "RectTransform", "fields": {"size": [720, 136]}},
        {"type": "Image", "fields": {"sprite": "ui_ad_cta", "raycastTarget": false}}],
       "children": [
        {"name": "Tex_Cta", "position": [0, 6], "behaviours": [
          {"type": "Text", "fields": {"text": "免费下载", "fontSize": 56, "bold": true, "color": "#FFFFFF",
                                       "outline": 3, "outlineColor": "#B4470C", "shadow": [0, -3]}}]}]},
      {"name": "Img_AdTag", "position": [446, 276], "behaviours": [
        {"type": "RectTransform", "fields": {"size": [76, 40]}},
        {"type": "Image", "fields": {"color": [0.1, 0.14, 0.25, 0.28], "cornerRadius": 10, "raycastTarget": false}}],
       "children": [
        {"name": "Tex_AdTag", "behaviours": [
          {"type": "Text", "fields": {"text": "广告", "fontSize": 24, "color": "#FFFFFF"}}]}]}]},

    {"name": "Img_Progress", "position": [0, -4], "behaviours": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 8]}},
      {"type": "Image", "fields": {"color": "#FFD45C", "raycastTarget": false}}]},
    {"name": "Img_CountdownBack", "position": [-250, 864], "behaviours": [
      {"type": "RectTransform", "fields": {"size": [500, 84]}},
      {"type": "Image", "fields": {"color": [0, 0, 0, 0.5], "cornerRadius": 42, "raycastTarget": false}}],
     "children": [
      {"name": "Tex_AdCountdown", "behaviours": [
        {"type": "RectTransform", "fields": {"anchor": "stretch", "margins": [20, 0, 20, 0]}},
        {"type": "Text", "fields": {"text": "", "fontSize": 36, "color": "#FFFFFF"}}]}]},
    {"name": "Tex_EarlyCloseHint", "position": [-250, 792], "behaviours": [
      {"type": "RectTransform", "fields": {"size": [500, 44]}},
      {"type": "Text", "fields": {"text": "提前关闭将无法获得奖励", "fontSize": 27, "color": [1, 1, 1, 0.8],
                                   "shadow": [0, -2]}}]},
    {"name": "Btn_AdClose", "position": [448, 864], "behaviours": [
      {"type": "RectTransform", "fields": {"size": [112, 112]}},
      {"type": "Image", "fields": {"sprite": "ui_ad_close"}},
      {"type": "Button"}]}
  ]
})json";

// Runs the advert while it is up: the countdown, the progress bar, the
// pulse of the download button, and the close button.
class AdOverlayView final : public engine::SceneBehaviour {
public:
    using CloseHandler = std::function<void(const std::string& placementId)>;

    AdOverlayView(AdPresentation presentation, CloseHandler onClose)
        : m_presentation(std::move(presentation)), m_onClose(std::move(onClose)) {}

    const std::string& PlacementId() const { return m_presentation.placementId; }

    // Once the page is built under this object.
    void Bind() {
        engine::SceneObject& root = GetObject();
        // Must be set before the Refresh below, which subtracts it from the same clock; left at 0,
        // the time since that clock began would count as watched.
        m_shownAt = GetRuntime().GetTime().UnscaledTime();
        // These paths must match the names written in PageTemplate. A part that is not found is
        // skipped by Refresh without an error, so a renamed node shows up only as a part that
        // stopped moving.
        m_countdown = Part<engine::Text>(root, "AdPage/Img_CountdownBack/" + std::string(AdOverlay::CountdownName));
        m_progress = Part<engine::RectTransform>(root, "AdPage/Img_Progress");
        m_hint = root.Find("AdPage/Tex_EarlyCloseHint");
        m_cta = root.Find("AdPage/Img_Card/Img_Cta");
        if (auto* button = Part<engine::Button>(root, "AdPage/" + std::string(AdOverlay::CloseButtonName))) {
            button->OnClick().AddListener([this] { Close(); });
        }
        // Fills the countdown at once, as the template leaves its text empty.
        Refresh();
    }

protected:
    void Update() override { Refresh(); }

private:
    template <class T> static T* Part(engine::SceneObject& root, const std::string& path) {
        engine::SceneObject* object = root.Find(path);
        return object != nullptr ? object->GetBehaviour<T>() : nullptr;
    }

    // Derives everything from the time since Bind instead of adding up frames, so a slow frame
    // loses nothing. With a watch of 15 s and 4.2 s elapsed, 10.8 s remain: the text says 11 and
    // the bar stands at 0.28.
    void Refresh() {
        // A negative watch counts as zero, which shows the finished text and a full bar from the
        // first frame.
        const double watch = std::max(0.0, std::chrono::duration<double>(m_presentation.watch).count());
        const double elapsed = GetRuntime().GetTime().UnscaledTime() - m_shownAt;
        const double remaining = watch - elapsed;
        // A hair of slack, so that a frame landing a rounding error short of
        // a whole second already shows the next number.
        const long seconds = static_cast<long>(std::ceil(remaining - 1e-6));
        // With 10.0000004 s left the slack gives 10 instead of 11. With 0.3 s left the text still
        // says 1, so the finished text waits for the end of the watch.
        if (engine::Text* text = m_countdown.Get()) {
            text->SetText(seconds > 0 ? "奖励将在 <color=#FFD45C>" + std::to_string(seconds) + "</color> 秒后发放"
                                      : std::string("观看完成，可关闭广告"));
        }
        if (engine::SceneObject* hint = m_hint.Get()) {
            hint->SetActive(seconds > 0);
        }
        if (engine::RectTransform* progress = m_progress.Get()) {
            // The test avoids dividing by zero. The clamp holds the bar at full when the advert
            // stays up longer than its watch, such as 20 s of 15.
            const double done = watch > 0 ? std::clamp(elapsed / watch, 0.0, 1.0) : 1.0;
            // The template pins the bar's left anchor at 0 and gives it no width of its own, so
            // moving the right anchor from 0 to 1 is what makes it grow.
            progress->SetAnchorMax({static_cast<float>(done), 1});
        }
        if (engine::SceneObject* cta = m_cta.Get()) {
            // One pulse lasts 1.2 s and swings the scale between 0.965 and 1.035: at 0.3 s the
            // beat is 0.25, the sine is 1 and the scale is at its largest.
            const double beat = std::fmod(elapsed, 1.2) / 1.2;
            cta->SetLocalScale(1 + 0.035f * std::sin(2 * Pi * static_cast<float>(beat)));
        }
    }

    // Runs on a tap at any time, also before the countdown ends; whether a reward is due is not
    // decided in this view. A second tap finds the root marked and returns, so the handler is
    // called once. The members are still read after Destroy, so this relies on Destroy marking the
    // object and not deleting it on the spot.
    void Close() {
        engine::SceneObject& root = GetObject();
        if (root.IsDestroyMarked()) {
            return;
        }
        root.Destroy();
        if (m_onClose) {
            m_onClose(m_presentation.placementId);
        }
    }

    AdPresentation m_presentation;
    CloseHandler m_onClose;
    double m_shownAt = 0;
    engine::ObjectRef<engine::Text> m_countdown;
    engine::ObjectRef<engine::RectTransform> m_progress;
    engine::ObjectRef<engine::SceneObject> m_hint;
    engine::ObjectRef<engine::SceneObject> m_cta;
};

} // namespace

// The SDK receives this overlay as its presenter, so the pointer back is weak and the two cannot
// keep each other alive. The runtime is a plain pointer and must still exist when a posted Show
// runs.
AdOverlay::AdOverlay(engine::Runtime& runtime, std::weak_ptr<ToponSdk> sdk)
    : m_runtime(&runtime), m_dispatcher(runtime.SharedDispatcher()), m_sdk(std::move(sdk)) {}

// The presentation is captured by value because the caller's object may be gone when the work
// runs. The overlay must be owned by a shared_ptr, as InstallAdOverlay arranges, or
// shared_from_this throws.
void AdOverlay::Present(const AdPresentation& presentation) {
    // The posted work keeps the overlay alive: a screen that went up must be
    // able to come down again even if the SDK dropped its presenter.
    m_dispatcher->Post([self = shared_from_this(), presentation] { self->Show(presentation); });
}

// Posted like Present: a direct Hide could run before a Show still in the queue, and the screen
// would then stay up.
void AdOverlay::Dismiss(const std::string& placementId) {
    m_dispatcher->Post([self = shared_from_this(), placementId] { self->Hide(placementId); });
}

engine::SceneObject* AdOverlay::Root() const {
    engine::SceneObject* root = m_root.Get();
    // A root that is marked for destruction counts as gone, so Hide does nothing after the player
    // has closed the advert.
    return root != nullptr && !root->IsDestroyMarked() ? root : nullptr;
}

void AdOverlay::Show(const AdPresentation& presentation) {
    if (engine::SceneObject* shown = Root()) {
        // Takes down the advert already up, so one is shown at a time. CloseAd is reached through
        // the close button only, so it is not called for the replaced advert.
        shown->Destroy();
    }
    // Cleared before building and set again only at the end, so a failed build leaves no advert on
    // record and a later Hide returns early.
    m_root.Reset();
    engine::RegisterUiTypes();
    engine::SceneObject* root = m_runtime->GetScenes().PersistentScene().CreateObject(RootName);
    root->AddBehaviour<engine::Canvas>()->SetSortingOrder(SortingOrder);
    try {
        // Parsed on the first Show and reused afterwards. If parsing throws, the static stays
        // uninitialised, the catch below handles the error and the next Show tries again.
        static const nlohmann::json page = nlohmann::json::parse(PageTemplate);
        engine::SceneLoader::Instantiate(page, *root, "advert screen");
    } catch (const std::exception& e) {
        // Without its page the screen would only swallow taps, with no way to close it.
        engine::EngineLog::Error(std::string("advert screen for placement '") + presentation.placementId +
                                 "' could not be built: " + e.what());
        root->Destroy();
        return;
    }
    auto* view = root->AddBehaviour<AdOverlayView>(presentation, [sdk = m_sdk](const std::string& placementId) {
        // If the SDK is already gone, the tap still takes the screen down and nothing is reported.
        if (std::shared_ptr<ToponSdk> service = sdk.lock()) {
            service->CloseAd(placementId);
        }
    });
    view->Bind();
    m_root.Reset(root);
    m_placementId = presentation.placementId;
}

void AdOverlay::Hide(const std::string& placementId) {
    engine::SceneObject* root = Root();
    // The id check keeps a late Dismiss from hiding the wrong advert: when B has replaced A, a
    // Dismiss for A leaves B up.
    if (root == nullptr || placementId != m_placementId) {
        return;
    }
    root->Destroy();
    m_root.Reset();
}

std::shared_ptr<AdOverlay> InstallAdOverlay(engine::Runtime& runtime, std::shared_ptr<ToponSdk> sdk) {
    auto overlay = std::make_shared<AdOverlay>(runtime, sdk);
    // With a null SDK the overlay is still returned and can present when called directly, but its
    // close button has nobody to report to.
    if (sdk) {
        sdk->SetPresenter(overlay);
    }
    return overlay;
}

} // namespace sdk::topon
