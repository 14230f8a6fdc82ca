/*
 * Makes both SDK services run by the loop's clock: it builds them from the active profile,
 * installs them as current and adds a loop step that delivers their due answers.
 */
#include "platform_services/loop_clock_services.h"

#include <chrono>
#include <memory>

#include "engine/runtime.h"
#include "sdk/common/profiles.h"
#include "sdk/common/steady_clock.h"
#include "sdk/taptap/tap_tap_sdk.h"
#include "sdk/topon/topon_sdk.h"

namespace {

// The loop's unscaled time as a steady clock. Read on the main thread only:
// synchronous delivery answers there.
class LoopClock final : public sdk::SteadyClock {
public:
    explicit LoopClock(engine::Runtime& runtime) : m_runtime(&runtime) {}
    sdk::TimePoint Now() const override {
        using namespace std::chrono;
        return sdk::TimePoint(
            duration_cast<steady_clock::duration>(duration<double>(m_runtime->GetTime().UnscaledTime())));
    }

private:
    // Not owned: the runtime must outlive the services, which share this clock.
    engine::Runtime* m_runtime;
};

} // namespace

void InstallLoopClockServices(engine::Runtime& runtime) {
    auto clock = std::make_shared<LoopClock>(runtime);
    // Read once here, so a profile set later does not reach these services.
    const sdk::Profile profile = sdk::Profiles::Active();
    auto account = std::make_shared<sdk::taptap::TapTapSdk>(profile.account, sdk::Delivery::Synchronous, clock);
    auto adverts = std::make_shared<sdk::topon::ToponSdk>(profile.adverts, sdk::Delivery::Synchronous, clock);
    sdk::taptap::TapTapSdk::SetCurrent(account);
    sdk::topon::ToponSdk::SetCurrent(adverts);
    // The step holds shared pointers, so both services live as long as it does, even if others
    // become current.
    runtime.AddStep(engine::FramePhase::AfterInput, [account, adverts](engine::Runtime&) {
        account->RunDue();
        adverts->RunDue();
    });
}
