#pragma once

#include "framework/tamsu_singleton.h"
#include "game/state/local_date_time.h"
#include "game/state/time_span.h"

// The idle-time banks, the time of the last save and the adverts left.
class RiguiData : public TamsuFramework::Util::TamsuSingleton<RiguiData> {
public:
    // The adverts a day allows; the count saved on the day of the last
    // save is kept across a restart.
    static constexpr int AdvertsPerRun = 20;

    TimeSpan quickIdleTime;
    TimeSpan remainIdleTime;
    LocalDateTime lastQuitTime;
    int remainAdNumber = 0;

    // Raises SavedStateError naming the key of a damaged time span or of a
    // key that holds no text; a "lastQuitTime" text that does not parse
    // reads as now, with a warning, so a bad clock text never locks the
    // player out.
    void LoadData();
    // Also stamps lastQuitTime with now.
    void SaveData();
};
