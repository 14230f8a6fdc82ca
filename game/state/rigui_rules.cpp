/*
 * Turns the idle-time records into display text and pays the two advert rewards. Each reward
 * changes its record through GameModel first and ends in UseAdvertAndSave, so one save holds both
 * the gain and the spent advert.
 */
#include "game/state/rigui_rules.h"

#include <fmt/format.h>

#include "game/state/game_model.h"
#include "game/state/rigui_data.h"
#include "game/state/saturating.h"
#include "game_services/game_entry.h"

namespace rigui_rules {

namespace {

void UseAdvertAndSave() {
    GameModel::SpendAdvert();
    GameEntry::SaveModelData();
}

} // namespace

std::string HoursAndMinutes(TimeSpan span) {
    return fmt::format("{0}小时{1}分", span.WholeHours(), span.WholeMinutes() % 60);
}

bool AdvertsLeft() {
    return RiguiData::Instance().remainAdNumber > 0;
}

std::int64_t ApplyQuickIdle() {
    // Copied before the growth below, so a warp of 3 hours pays 180 minutes and the added 10 count
    // from the next one.
    const TimeSpan warp = RiguiData::Instance().quickIdleTime;
    const int minutes = points::ToInt(static_cast<double>(warp.WholeMinutes()));
    const std::int64_t reward = GameEntry::GetBuildRewardXiuweiByMinute(minutes);
    GameModel::AddXiuwei(reward, XiuweiCause::TimeWarp);
    GameModel::AddQuickIdleTime(QuickIdleGrowth);
    UseAdvertAndSave();
    return reward;
}

void ApplyIncreaseIdleTime() {
    GameModel::AddRemainIdleTime(IdleTimePerAdvert);
    UseAdvertAndSave();
}

} // namespace rigui_rules
