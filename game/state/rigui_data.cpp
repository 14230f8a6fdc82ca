#include "game/state/rigui_data.h"

#include <string>

#include "engine/prefs/preferences.h"
#include "framework/log.h"
#include "game/state/saved_state_error.h"

namespace {

TimeSpan ReadSpan(const char* key, TimeSpan whenAbsent) {
    const std::string text = engine::PlayerPrefs::GetString(key);
    if (text.empty()) {
        return whenAbsent;
    }
    std::optional<TimeSpan> span = TimeSpan::Parse(text);
    if (!span) {
        throw SavedStateError(key, "'" + text + "' is not a time span");
    }
    return *span;
}

} // namespace

void RiguiData::LoadData() {
    remainAdNumber = AdvertsPerRun;
    quickIdleTime = ReadSpan("quickIdleTime", TimeSpan::FromHours(3));
    remainIdleTime = ReadSpan("remainIdleTime", TimeSpan());
    const std::string last = engine::PlayerPrefs::GetString("lastQuitTime");
    std::optional<LocalDateTime> parsed = last.empty() ? std::nullopt : LocalDateTime::Parse(last);
    if (!last.empty() && !parsed) {
        Log::Warrning("lastQuitTime '" + last + "' cannot be read; the time away counts from now");
    }
    lastQuitTime = parsed.value_or(LocalDateTime::Now());
}

void RiguiData::SaveData() {
    using engine::PlayerPrefs;
    PlayerPrefs::SetInt("remainAdNumber", remainAdNumber);
    PlayerPrefs::SetString("quickIdleTime", quickIdleTime.ToString());
    PlayerPrefs::SetString("remainIdleTime", remainIdleTime.ToString());
    lastQuitTime = LocalDateTime::Now();
    PlayerPrefs::SetString("lastQuitTime", lastQuitTime.ToString());
}
