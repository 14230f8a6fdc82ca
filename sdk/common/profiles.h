#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/common/profile.h"

namespace sdk {

// A profile that cannot be used: the message names the profile or file and
// the member at fault.
class ProfileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The outcome profiles of the stand-in SDKs, chosen with --sdk-profile.
//
// Built-in: "accept" (the default), "stored", "refuse", "cancel", "fail",
// "slow", "no-ads", "free". Anything else is the path of a JSON profile:
//
//   { "base": "accept",
//     "account": { "delay": 0.3, "storedUser": "absent|present|error",
//                  "storedUserError": "...", "openId": "...",
//                  "login": "success|sdk-error|error", "loginCode": 80081,
//                  "loginMessage": "...", "profile": "ok|empty-open-id|error",
//                  "profileError": "...", "startup": "ok|error",
//                  "startupError": "...",
//                  "kit": [ { "code": 500, "message": "...", "delay": 0.5,
//                             "after": "startup|init" } ] },
//     "adverts": { "free": false,
//                  "loads": [ { "result": "loaded|failed", "delay": 1.0,
//                               "code": "2001", "message": "..." } ],
//                  "shows": [ { "watch": 15.0, "ending": "reward-then-close|
//                      close-then-reward|close-without-reward|two-rewards|no-close" } ] } }
//
// Every member is optional and starts from the base profile; times are
// seconds. A kit message that is absent or null is passed as no message.
class Profiles {
public:
    static std::vector<std::string> BuiltInNames();
    static bool IsBuiltIn(std::string_view name);
    // ProfileError for a name that is not built in.
    static Profile BuiltIn(std::string_view name);
    // A built-in name, or else a path; ProfileError naming the file and the
    // member for an unreadable or malformed file, or one over MaxFileBytes.
    static Profile Load(std::string_view nameOrPath);
    static constexpr std::size_t MaxFileBytes = std::size_t{1} << 20;
    static Profile Parse(std::string_view jsonText, const std::string& source);

    // The profile the stand-ins are made from when the game first uses
    // them; "accept" until set. Set it before the first SDK call. Any thread.
    static void SetActive(Profile profile);
    static Profile Active();
};

} // namespace sdk
