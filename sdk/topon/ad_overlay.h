#pragma once

#include <memory>
#include <string>

#include "engine/object.h"
#include "sdk/topon/ad_presenter.h"
#include "sdk/topon/topon_sdk.h"

namespace engine {
class MainThreadDispatcher;
class Runtime;
class SceneObject;
} // namespace engine

namespace sdk::topon {

// The advert screen of the stand-in: while a video plays, a canvas above
// every page shows a full-screen advert of a made-up game with its
// headline and download button, the countdown of the view ("奖励将在 N 秒后发放")
// and a close button. A backdrop under it catches every tap, the bars
// beside a canvas that does not fill the screen included, so nothing
// underneath reacts.
//
// Present and Dismiss may come from any thread: the widgets are made and
// taken down by work posted to the main-thread dispatcher of the runtime it
// was made for. A new Present replaces the advert on screen; a Dismiss for
// another placement than the one shown is ignored. The close button takes
// the advert down at once and tells the SDK (CloseAd), which answers with
// its closed notification; the screen never waits for the SDK to go away,
// so a lost SDK cannot leave the game behind a screen that swallows input.
class AdOverlay final : public AdPresenter, public std::enable_shared_from_this<AdOverlay> {
public:
    // Above any page's canvas.
    static constexpr int SortingOrder = 30000;
    // Object names, for scripted clicks and tests.
    static constexpr const char* RootName = "AdOverlay";
    static constexpr const char* BlockerName = "Img_AdBlocker";
    static constexpr const char* CountdownName = "Tex_AdCountdown";
    static constexpr const char* CloseButtonName = "Btn_AdClose";

    // Main thread of `runtime`, through std::make_shared (the posted work
    // holds on to it); the user's closes go to `sdk` while it lives.
    AdOverlay(engine::Runtime& runtime, std::weak_ptr<ToponSdk> sdk);

    void Present(const AdPresentation& presentation) override;
    void Dismiss(const std::string& placementId) override;

    // Main thread: the root of the advert on screen, or null.
    engine::SceneObject* Root() const;

private:
    void Show(const AdPresentation& presentation);
    void Hide(const std::string& placementId);

    engine::Runtime* m_runtime;
    std::shared_ptr<engine::MainThreadDispatcher> m_dispatcher;
    std::weak_ptr<ToponSdk> m_sdk;
    // Main thread only.
    engine::ObjectRef<engine::SceneObject> m_root;
    std::string m_placementId;
};

// Makes an advert screen for `runtime` and hands it to `sdk` as its
// presenter. Main thread; once per runtime (a second call replaces the
// first screen).
std::shared_ptr<AdOverlay> InstallAdOverlay(engine::Runtime& runtime,
                                            std::shared_ptr<ToponSdk> sdk = ToponSdk::Current());

} // namespace sdk::topon
