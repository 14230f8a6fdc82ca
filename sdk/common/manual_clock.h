#pragma once

#include <atomic>
#include <cstdint>

#include "sdk/common/steady_clock.h"

namespace sdk {

// A clock that moves only when told: tests script answer delays and advert
// view lengths with it instead of waiting. Any thread.
class ManualClock final : public SteadyClock {
public:
    TimePoint Now() const override;
    void Advance(Duration by);

private:
    std::atomic<std::int64_t> m_nanoseconds{0};
};

} // namespace sdk
