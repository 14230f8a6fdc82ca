/*
 * Keeps the time as one atomic count, so reading and advancing need no lock.
 */
#include "sdk/common/manual_clock.h"

namespace sdk {

TimePoint ManualClock::Now() const {
    return TimePoint(Duration(m_nanoseconds.load()));
}

void ManualClock::Advance(Duration by) {
    m_nanoseconds.fetch_add(by.count());
}

} // namespace sdk
