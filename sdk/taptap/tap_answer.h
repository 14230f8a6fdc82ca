#pragma once

#include <optional>
#include <string>

#include "sdk/common/steady_clock.h"

namespace sdk::taptap {

// Whether a failure is the account SDK's own error (with a code the game
// may read, 80081 for a cancelled sign-in) or another error on the way.
enum class FailureKind { Sdk, Other };

struct Failure {
    FailureKind kind = FailureKind::Other;
    int code = 0;
    std::string message;
};

// The answer of one account request: the value, or a failure. Plain data,
// so that it can travel from the SDK's thread to the main loop.
template <class T> struct Answer {
    T value{};
    std::optional<Failure> failure;
    TimePoint arrival{};

    bool Ok() const { return !failure.has_value(); }
};

} // namespace sdk::taptap
