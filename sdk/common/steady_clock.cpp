/*
 * Hands out one system clock shared by the whole process, and turns fractional seconds into
 * rounded whole nanoseconds.
 */
#include "sdk/common/steady_clock.h"

namespace sdk {

std::shared_ptr<SteadyClock> SystemSteadyClock::Shared() {
    static const std::shared_ptr<SteadyClock> clock = std::make_shared<SystemSteadyClock>();
    return clock;
}

Duration Seconds(double seconds) {
    return std::chrono::round<Duration>(std::chrono::duration<double>(seconds));
}

} // namespace sdk
