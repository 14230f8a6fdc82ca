#pragma once

#include <string>

#include "sdk/common/steady_clock.h"

namespace sdk::topon {

struct AdPresentation {
    std::string placementId;
    std::string scenario;
    // How long the video plays before it may be closed.
    Duration watch{};
};

// What draws a shown advert in the window: a full-screen page with a
// countdown and a close button, which swallows every input while it is up.
// The SDK works without one (headless runs, tests).
//
// Present is called on the thread that asked for the show; Dismiss on the
// SDK's answer thread when the video closes. An implementation that touches
// widgets posts to the main-thread dispatcher first.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void Present(const AdPresentation& presentation) = 0;
    virtual void Dismiss(const std::string& placementId) = 0;
};

} // namespace sdk::topon
