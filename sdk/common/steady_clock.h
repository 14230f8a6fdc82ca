#pragma once

#include <chrono>
#include <memory>

namespace sdk {

using Duration = std::chrono::nanoseconds;
using TimePoint = std::chrono::steady_clock::time_point;

// The clock the SDK stand-ins answer by and stamp their answers with. A
// steady clock, so that a change of the wall clock neither delays an answer
// nor shortens a measured advert view. Any thread.
class SteadyClock {
public:
    virtual ~SteadyClock() = default;
    virtual TimePoint Now() const = 0;
};

// The machine's steady clock.
class SystemSteadyClock final : public SteadyClock {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }

    static std::shared_ptr<SteadyClock> Shared();
};

// Whole seconds as a duration, rounded to the nearest nanosecond so that
// 9.9 and 10.0 from a file compare as written.
Duration Seconds(double seconds);

} // namespace sdk
