#include "platform_services/adverts/rewarded_advert_request.h"

#include "platform_services/adverts/topon_ad_helper.h"

RewardedAdvertRequest::RewardedAdvertRequest(std::function<void()> onReward) : m_onReward(std::move(onReward)) {}

bool RewardedAdvertRequest::Request() {
    const bool waiting = IsWaiting();
    if (!waiting) {
        m_subscription.Subscribe<&RewardedAdvertRequest::OnReward>(this);
    }
    const bool shown = ToponAdHelper::PlayAd(ToponAdHelper::AdScenarioId);
    // Only the wait this call began ends: asking again while an earlier
    // video is still to pay (no second one can be shown then) must not
    // throw that video's reward away.
    if (!shown && !waiting) {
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
