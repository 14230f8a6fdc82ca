#include "platform_services/adverts/rewarded_advert_request.h"

#include "platform_services/adverts/topon_ad_helper.h"

RewardedAdvertRequest::RewardedAdvertRequest(std::function<void()> onReward) : m_onReward(std::move(onReward)) {}

bool RewardedAdvertRequest::Request() {
    if (!IsWaiting()) {
        m_subscription.Subscribe<&RewardedAdvertRequest::OnReward>(this);
    }
    const bool shown = ToponAdHelper::PlayAd(ToponAdHelper::AdScenarioId);
    if (!shown) {
        Withdraw();
    }
    return shown;
}

void RewardedAdvertRequest::OnReward(void*, ToponAdRewardArgs&) {
    // Withdrawn before paying: a reward that fires again from inside the
    // payment finds nothing waiting.
    Withdraw();
    if (m_onReward) {
        m_onReward();
    }
}
