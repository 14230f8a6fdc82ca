#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "sdk/common/steady_clock.h"

namespace sdk {

// What the stand-in SDKs answer: one script for the account service with
// its anti-addiction kit, one for the advert service. Plain values, copied
// into each stand-in when it is made.

enum class StoredUserOutcome { Absent, Present, Error };
enum class LoginOutcome { Success, SdkError, OtherError };
enum class ProfileOutcome { Ok, EmptyOpenId, Error };
enum class StartupOutcome { Ok, Error };

// When a kit result's delay starts counting.
enum class KitTrigger { Startup, Init };

struct KitAnswer {
    int code = 500;
    // Absent: the kit passes no message at all.
    std::optional<std::string> message;
    Duration delay = std::chrono::milliseconds(500);
    KitTrigger after = KitTrigger::Startup;
};

struct AccountScript {
    // Before every answer of the account service.
    Duration delay = std::chrono::milliseconds(300);
    StoredUserOutcome storedUser = StoredUserOutcome::Absent;
    std::string storedUserError = "stored session is unreadable";
    // The open id of the profile, for a stored or a fresh sign-in.
    std::string openId = "xx-open-id-0001";
    LoginOutcome login = LoginOutcome::Success;
    int loginCode = 0;
    std::string loginMessage;
    ProfileOutcome profile = ProfileOutcome::Ok;
    std::string profileError = "profile service unavailable";
    StartupOutcome startup = StartupOutcome::Ok;
    std::string startupError = "anti-addiction service unavailable";
    // Every start-up (or set-up) of the kit sends each of these, in order;
    // repeats allowed, none at all too.
    std::vector<KitAnswer> kit{KitAnswer{}};
};

enum class LoadOutcome { Loaded, Failed };

struct LoadAnswer {
    LoadOutcome outcome = LoadOutcome::Loaded;
    Duration delay = std::chrono::seconds(1);
    std::string code = "2001";
    std::string message = "no ad fill";
};

// How a shown video ends, once watched for its duration.
enum class AdEnding { RewardThenClose, CloseThenReward, CloseWithoutReward, TwoRewards, NoClose };

struct ShowAnswer {
    Duration watch = std::chrono::seconds(15);
    AdEnding ending = AdEnding::RewardThenClose;
};

struct AdvertScript {
    // Asks the game to use the advert settings' free mode.
    bool freeMode = false;
    // One per load request, in order; the last one answers every later request.
    std::vector<LoadAnswer> loads{LoadAnswer{}};
    // One per show, in order; the last one answers every later show.
    std::vector<ShowAnswer> shows{ShowAnswer{}};
};

struct Profile {
    std::string name = "accept";
    AccountScript account;
    AdvertScript adverts;
};

} // namespace sdk
