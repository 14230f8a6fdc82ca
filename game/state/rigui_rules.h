#pragma once

#include <cstdint>
#include <string>

#include "game/state/time_span.h"

// The idle-time screen's rules: how its durations read, and the two
// advert rewards. A reward changes the saved records and saves them at
// once, so a watched advert is never lost to a crash before the next
// periodic save.
namespace rigui_rules {

// How much the time warp grows by per warp, and what an idle-time advert adds.
inline constexpr TimeSpan QuickIdleGrowth = TimeSpan::FromMinutes(10);
inline constexpr TimeSpan IdleTimePerAdvert = TimeSpan::FromHours(4);

// "{0}小时{1}分": the whole hours (a day counting 24) and the minutes part,
// both truncated toward zero.
std::string HoursAndMinutes(TimeSpan span);
// Whether an advert may still be asked for (more than 0 left).
bool AdvertsLeft();

// The time warp: the idle income of the whole minutes of quickIdleTime is
// added to the points, the duration grows by QuickIdleGrowth and one advert
// is used up. Returns the points paid.
std::int64_t ApplyQuickIdle();
// IdleTimePerAdvert more in the idle-time bank; one advert used up.
void ApplyIncreaseIdleTime();

} // namespace rigui_rules
