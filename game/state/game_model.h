#pragma once

#include <cstdint>
#include <optional>

#include "game/state/local_date_time.h"
#include "game/state/model_events.h"
#include "game/state/time_span.h"

// The one way the saved records change in play. Every operation changes
// PlayerData, BuildData, ChallengeData or RiguiData in place and then
// announces the change (model_events.h) on the main thread, so whatever
// shows a record hears of it in the same frame; the rules that decide a
// change (the breakthrough, the offline reward) live here too, so they are
// tested without a page. Loading and saving stay with the records and
// announce nothing.
//
// The announcements go through the framework's event component; without
// one (tests of the rules alone) the records still change. Main thread
// only.
class GameModel {
public:
    GameModel() = delete;

    // Whole hours of absence the offline reward pays at most.
    static constexpr std::int64_t MaxOfflineHours = 24;

    // Points needed for the next level: (int64)(1.5f^(level-1)) + 80. The
    // power is a single-precision one: from level 17 on it is rounded to a
    // float before the truncation, and every threshold of the game (the
    // breakthrough, the tribulation bands) derives from this value.
    static std::int64_t UpgradeNeedXiuwei();

    // Points, saturating at the ends of the 64-bit range. AddXiuwei
    // announces every call, a gain of 0 included (a tap still shows it).
    static void AddXiuwei(std::int64_t num, XiuweiCause cause);
    // Only when at least `num` points are held; otherwise nothing at all
    // (false).
    static bool SubtractXiuwei(std::int64_t num, XiuweiCause cause);
    // Takes `num` points, leaving no fewer than 0; gives what was taken.
    static std::int64_t LoseXiuwei(std::int64_t num, XiuweiCause cause);

    // The breakthrough rule of the home screen, without changing anything.
    enum class Breakthrough {
        AtCap,         // level 100: no further step
        NotEnough,     // ordinary step, points below the requirement
        Ready,         // ordinary step allowed: RaiseLevel
        GateNotEnough, // tribulation gate, points below half the requirement
        GateOpen,      // tribulation gate: the tribulation decides
    };
    static Breakthrough CheckBreakthrough();
    // Level + 1 (a breakthrough or a passed tribulation).
    static void RaiseLevel();

    // Building level + 1; a building without an entry is entered at 1.
    static void RaiseBuildLevel(int building);
    // Challenge tier + 1 (a won battle).
    static void AdvanceTier();

    // One idle second: while the bank is above zero it pays L0 × G0 and
    // drains one second (a fraction left still pays a whole one and ends
    // below zero). False, changing nothing, when the bank is empty.
    static bool TickIdle();
    static void AddRemainIdleTime(TimeSpan span);
    static void AddQuickIdleTime(TimeSpan span);
    // One advert of the idle-time screen used up.
    static void SpendAdvert();
    static void SetLastQuitTime(LocalDateTime when);

    // The offline reward at `now`: one hour of idle income per whole hour
    // since the last save, at most MaxOfflineHours; none when less than an
    // hour has passed or the last save lies in the future (a clock set back).
    struct OfflineReward {
        std::int64_t hours = 0;
        std::int64_t total = 0;
    };
    static std::optional<OfflineReward> OfflineRewardAt(LocalDateTime now);
    enum class OfflineClaim { Single, Double };
    // Single: `total` points and the absence is counted from `now`. Double:
    // twice `total` at once, the absence left as it was (the next save
    // restamps it).
    static void ClaimOfflineReward(std::int64_t total, OfflineClaim claim, LocalDateTime now);
};
