#pragma once

#include <functional>

#include "framework/event_subscription.h"
#include "platform_services/adverts/topon_ad_reward_args.h"

// One action that a rewarded advert pays for. Request subscribes the
// reward handler (once, however often it is asked), asks ToponAdHelper for
// a video and withdraws again when nothing will be shown and nothing was
// waiting before, so a handler is never left waiting to take the reward of
// someone else's advert, and a second ask while its video is still to pay
// keeps that video's reward. The first reward that arrives withdraws it and
// runs `onReward` once.
//
// The request is owned by the screen that sells the action (a member, so
// the wait ends with the screen):
//     m_compensation(RewardedAdvertRequest([this] { ... }))
//     if (!m_compensation.Request()) { /* nothing was shown */ }
//
// Main thread only, like ToponAdHelper.
class RewardedAdvertRequest {
public:
    explicit RewardedAdvertRequest(std::function<void()> onReward);
    RewardedAdvertRequest(const RewardedAdvertRequest&) = delete;
    RewardedAdvertRequest& operator=(const RewardedAdvertRequest&) = delete;

    // Whether a video is showing or has paid already (free mode: `onReward`
    // has run when it returns). False when nothing was shown by this call;
    // then only a wait for an earlier video goes on.
    bool Request();
    // Whether a reward would pay this request now.
    bool IsWaiting() const { return m_subscription.IsSubscribed(); }
    // Ends the wait without paying.
    void Withdraw() { m_subscription.Reset(); }

private:
    void OnReward(void* sender, ToponAdRewardArgs& e);

    std::function<void()> m_onReward;
    TamsuFramework::Runtime::EventSubscription m_subscription;
};
