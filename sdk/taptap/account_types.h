#pragma once

#include <string>

namespace sdk::taptap {

enum class Region { CN, Global };

const char* RegionName(Region region);

// The account service's set-up. The token is kept for the service only:
// nothing writes it to a log or to the call record.
struct TapConfig {
    std::string clientId;
    std::string clientToken;
    std::string serverUrl;
    Region region = Region::CN;
};

// A player signed in on this device.
struct TapUser {
    std::string openId;
};

// The signed-in player's profile.
struct TapProfile {
    std::string openId;
    std::string name;
};

} // namespace sdk::taptap
