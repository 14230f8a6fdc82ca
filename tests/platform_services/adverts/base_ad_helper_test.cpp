/*
 * Checks the shared base of the advert helpers: InitAd calls RequestPermission, LoadAd can be
 * extended, and PlayAd stamps startTime. The recording subclass is called through a BaseAdHelper
 * reference, so its overrides are reached by virtual dispatch.
 */
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform_services/adverts/base_ad_helper.h"

namespace {

// A helper of a network that asks for consent before its first load.
class ConsentAdHelper final : public BaseAdHelper {
public:
    std::vector<std::string> calls;

    void RequestPermission() override { calls.push_back("permission"); }
    void LoadAd() override {
        BaseAdHelper::LoadAd();
        calls.push_back("load");
    }
};

TEST(BaseAdHelperTest, SetUpAsksForPermissionAndAShowRecordsItsStart) {
    ConsentAdHelper helper;
    BaseAdHelper& base = helper;
    EXPECT_EQ(base.startTime, std::chrono::system_clock::time_point{});
    base.InitAd();
    base.LoadAd();
    EXPECT_EQ(helper.calls, (std::vector<std::string>{"permission", "load"}));
    // The show runs between two clock readings, so startTime must lie within them; equal values
    // are allowed because the clock may not tick in between.
    const auto before = std::chrono::system_clock::now();
    base.PlayAd();
    const auto after = std::chrono::system_clock::now();
    EXPECT_LE(before, base.startTime);
    EXPECT_LE(base.startTime, after);

    BaseAdHelper plain;
    plain.InitAd();
    plain.LoadAd();
    EXPECT_EQ(plain.startTime, std::chrono::system_clock::time_point{}) << "only a show sets the start";
}

} // namespace
