#include "corelib/settings.h"

#include <atomic>

namespace core {
namespace {

// Atomic because reading it costs nothing extra and any thread may convert.
std::atomic<float> g_ScreenDpi{Settings::kDefaultScreenDpi};

} // namespace

float Settings::ScreenDpi() noexcept {
    return g_ScreenDpi.load(std::memory_order_relaxed);
}

void Settings::SetScreenDpi(float dpi) noexcept {
    g_ScreenDpi.store(dpi, std::memory_order_relaxed);
}

} // namespace core
