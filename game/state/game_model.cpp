/*
 * Changes the saved records and tells listeners about it. Each mutator edits the singleton record
 * first and fires its event afterwards, so a handler that reads the record finds the new value.
 * The breakthrough check and the offline reward only compute; their callers apply the outcome
 * through the mutators, and idle income is taken from the economy functions.
 */
#include "game/state/game_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/event_component.h"
#include "framework/game_entry.h"
#include "game/state/build_data.h"
#include "game/state/challenge_data.h"
#include "game/state/economy.h"
#include "game/state/player_data.h"
#include "game/state/rigui_data.h"
#include "game/state/saturating.h"
#include "game_services/game_entry.h"

namespace {

using TamsuFramework::Runtime::EventComponent;

// Fires `make()` when there is an event component to hear it.
template <class Make> void Announce(Make make) {
    // The argument object is built only inside this branch, so none is acquired when there is no
    // component to take it.
    if (auto* events = TamsuFramework::Runtime::GameEntry::GetComponent<EventComponent>()) {
        events->FireNow(nullptr, make());
    }
}

void AnnounceXiuwei(std::int64_t delta, XiuweiCause cause) {
    Announce([&] { return XiuweiChangedArgs::Create(delta, cause); });
}

void AnnounceRigui() {
    Announce([] { return RiguiChangedArgs::Create(); });
}

} // namespace

std::int64_t GameModel::UpgradeNeedXiuwei() {
    // Level 1 needs 1 + 80 = 81 points. Level 10 needs 1.5^9 ≈ 38.4, cut to 38, plus 80 = 118.
    const auto e = static_cast<float>(PlayerData::Instance().level - 1);
    const float p = std::pow(1.5f, e);
    return points::Add(points::FromFloat(p), 80);
}

void GameModel::AddXiuwei(std::int64_t num, XiuweiCause cause) {
    PlayerData& player = PlayerData::Instance();
    player.xiuwei = points::Add(player.xiuwei, num);
    AnnounceXiuwei(num, cause);
}

bool GameModel::SubtractXiuwei(std::int64_t num, XiuweiCause cause) {
    PlayerData& player = PlayerData::Instance();
    // For a num of 0 or more, this test keeps the balance from going below 0, so the plain
    // subtraction needs no saturation.
    if (player.xiuwei < num) {
        return false;
    }
    player.xiuwei -= num;
    AnnounceXiuwei(-num, cause);
    return true;
}

std::int64_t GameModel::LoseXiuwei(std::int64_t num, XiuweiCause cause) {
    PlayerData& player = PlayerData::Instance();
    // Holding 30 and losing 50 takes 30. A negative num takes 0, so a loss can never add points;
    // the announcement is made even then.
    const std::int64_t taken = std::max<std::int64_t>(0, std::min(num, player.xiuwei));
    player.xiuwei -= taken;
    AnnounceXiuwei(-taken, cause);
    return taken;
}

GameModel::Breakthrough GameModel::CheckBreakthrough() {
    const PlayerData& player = PlayerData::Instance();
    // The cap is tested before the gate rule because level 100 is also a multiple of 10 and would
    // otherwise count as a gate.
    if (player.level >= PlayerData::MaxLevel) {
        return Breakthrough::AtCap;
    }
    const std::int64_t need = UpgradeNeedXiuwei();
    // Levels 10, 20 and so on up to 90 are gates; the others compare the points with the full
    // requirement. At level 10 the requirement is 118, so 59 points open the gate.
    if (player.level % 10 != 0) {
        return player.xiuwei < need ? Breakthrough::NotEnough : Breakthrough::Ready;
    }
    // Half the requirement opens the gate, compared in single precision.
    if (0.5f * static_cast<float>(need) > static_cast<float>(player.xiuwei)) {
        return Breakthrough::GateNotEnough;
    }
    return Breakthrough::GateOpen;
}

void GameModel::RaiseLevel() {
    PlayerData& player = PlayerData::Instance();
    player.level += 1;
    Announce([&] { return LevelChangedArgs::Create(player.level); });
}

void GameModel::RaiseBuildLevel(int building) {
    BuildItemData& item = BuildData::Instance().buildMap.Item(building);
    item.level += 1;
    // The level is read through the reference before the event fires. A handler that adds a
    // building may move the map's storage, so item must not be used after this call.
    Announce([&] { return BuildLevelChangedArgs::Create(building, item.level); });
}

void GameModel::AdvanceTier() {
    ChallengeData& challenge = ChallengeData::Instance();
    // A stored tier at the top of the range stays there rather than overflowing.
    if (challenge.TierNumber < std::numeric_limits<int>::max()) {
        challenge.TierNumber += 1;
    }
    // Announced even when the tier stayed at the maximum.
    Announce([&] { return TierChangedArgs::Create(challenge.TierNumber); });
}

bool GameModel::TickIdle() {
    RiguiData& rigui = RiguiData::Instance();
    if (rigui.remainIdleTime.TotalSeconds() <= 0) {
        return false;
    }
    // Drained first: whoever hears of the points sees the bank as it is now.
    rigui.remainIdleTime = rigui.remainIdleTime - TimeSpan::FromSeconds(1);
    // One tick sends two events, the points first and the idle records second. With L0 = 2 and G0
    // = 3 it pays 6.
    AddXiuwei(economy::IdleSecondReward(), XiuweiCause::Idle);
    AnnounceRigui();
    return true;
}

void GameModel::AddRemainIdleTime(TimeSpan span) {
    RiguiData& rigui = RiguiData::Instance();
    rigui.remainIdleTime = rigui.remainIdleTime + span;
    AnnounceRigui();
}

void GameModel::AddQuickIdleTime(TimeSpan span) {
    RiguiData& rigui = RiguiData::Instance();
    rigui.quickIdleTime = rigui.quickIdleTime + span;
    AnnounceRigui();
}

void GameModel::SpendAdvert() {
    RiguiData::Instance().remainAdNumber -= 1;
    AnnounceRigui();
}

void GameModel::SetLastQuitTime(LocalDateTime when) {
    RiguiData::Instance().lastQuitTime = when;
    AnnounceRigui();
}

std::optional<GameModel::OfflineReward> GameModel::OfflineRewardAt(LocalDateTime now) {
    // Integer division truncates toward zero, so a last save in the future
    // counts as no absence at all.
    std::int64_t hours = (now - RiguiData::Instance().lastQuitTime).WholeHours();
    if (hours <= 0) {
        return std::nullopt;
    }
    // At 6 points a second an hour is worth 60 × 6 × 60 = 21600. An absence of 30 hours is cut to
    // 24 and pays 518400.
    hours = std::min(hours, MaxOfflineHours);
    return OfflineReward{hours, points::Mul(GameEntry::GetBuildRewardXiuweiByMinute(60), hours)};
}

void GameModel::ClaimOfflineReward(std::int64_t total, OfflineClaim claim, LocalDateTime now) {
    if (claim == OfflineClaim::Single) {
        AddXiuwei(total, XiuweiCause::OfflineClaim);
        // Restamping makes the absence start again at now, so asking OfflineRewardAt at the same
        // moment gives nothing.
        SetLastQuitTime(now);
        return;
    }
    AddXiuwei(points::Mul(total, 2), XiuweiCause::OfflineClaim);
}
