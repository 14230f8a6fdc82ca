/*
 * Reads the steady clock in seconds and sleeps until each frame's deadline.
 */
#include "engine/backend.h"

#include <chrono>
#include <thread>

namespace engine {

double RealtimeBackend::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void RealtimeBackend::Pace(double frameStart, double interval) {
    if (interval <= 0) {
        return;
    }
    using namespace std::chrono;
    // frameStart must come from Now, which counts from the same epoch. A deadline already past
    // returns at once.
    auto deadline =
        steady_clock::time_point(duration_cast<steady_clock::duration>(duration<double>(frameStart + interval)));
    std::this_thread::sleep_until(deadline);
}

} // namespace engine
