#include "game/state/rigui_data.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/prefs/preferences.h"
#include "framework/log.h"
#include "game/state/saved_state_error.h"
#include "game/state/stored_value.h"

namespace {

TimeSpan ReadSpan(const char* key, TimeSpan whenAbsent) {
    const std::string text = stored::ReadString(key).value_or("");
    if (text.empty()) {
        return whenAbsent;
    }
    std::optional<TimeSpan> span = TimeSpan::Parse(text);
    if (!span) {
        throw SavedStateError(key, "'" + text + "' is not a time span");
    }
    return *span;
}

bool SameCalendarDay(LocalDateTime a, LocalDateTime b) {
    constexpr std::int64_t SecondsPerDay = 24 * 3600;
    auto day = [](std::int64_t seconds) { return seconds / SecondsPerDay - (seconds % SecondsPerDay < 0 ? 1 : 0); };
    return day(a.WallSeconds()) == day(b.WallSeconds());
}

} // namespace

void RiguiData::LoadData() {
    quickIdleTime = ReadSpan("quickIdleTime", TimeSpan::FromHours(3));
    remainIdleTime = ReadSpan("remainIdleTime", TimeSpan());
    const std::string last = stored::ReadString("lastQuitTime").value_or("");
    std::optional<LocalDateTime> parsed = last.empty() ? std::nullopt : LocalDateTime::Parse(last);
    if (!last.empty() && !parsed) {
        Log::Warrning("lastQuitTime '" + last + "' cannot be read; the time away counts from now");
    }
    const LocalDateTime now = LocalDateTime::Now();
    lastQuitTime = parsed.value_or(now);
    // The adverts are a daily allowance ("今日广告已达上限!"): the count saved
    // today survives a restart, which would otherwise hand out a fresh one;
    // a new day, or no count saved, gives the full allowance again.
    const std::optional<std::int64_t> storedAdverts = stored::ReadInt("remainAdNumber");
    remainAdNumber = AdvertsPerRun;
    // lastQuitTime holds the parsed time here (read through it, an optimised
    // build sees no way for the optional to be empty).
    if (parsed.has_value() && SameCalendarDay(lastQuitTime, now) && storedAdverts) {
        remainAdNumber = static_cast<int>(std::clamp<std::int64_t>(*storedAdverts, 0, AdvertsPerRun));
    }
}

void RiguiData::SaveData() {
    using engine::PlayerPrefs;
    PlayerPrefs::SetInt("remainAdNumber", remainAdNumber);
    PlayerPrefs::SetString("quickIdleTime", quickIdleTime.ToString());
    PlayerPrefs::SetString("remainIdleTime", remainIdleTime.ToString());
    lastQuitTime = LocalDateTime::Now();
    PlayerPrefs::SetString("lastQuitTime", lastQuitTime.ToString());
}
