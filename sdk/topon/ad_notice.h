#pragma once

#include <string>

#include "sdk/common/steady_clock.h"

namespace sdk::topon {

enum class AdEvent { Loaded, LoadFailed, Reward, Closed };

const char* AdEventName(AdEvent event);

// One notification of the rewarded-video object: plain values, so that it
// can travel from the SDK's thread to the main loop. The error members are
// set for LoadFailed only.
struct AdNotice {
    AdEvent event = AdEvent::Loaded;
    std::string placementId;
    std::string errorCode;
    std::string errorMessage;
    TimePoint arrival{};
};

} // namespace sdk::topon
