#pragma once

#include <cstdint>

#include "framework/tamsu_singleton.h"

// The player's level (1 to 100 once loaded) and cultivation points.
class PlayerData : public TamsuFramework::Util::TamsuSingleton<PlayerData> {
public:
    static constexpr int MaxLevel = 100;

    int level = 0;
    std::int64_t xiuwei = 0;

    // Raises SavedStateError for a "level" or "xiuwei" of another kind and
    // for points that are negative or not finite, unless "xiuwei64" still
    // holds the exact points, which then win.
    void LoadData();
    // "xiuwei" holds the points as a float, the one form every save has;
    // "xiuwei64" holds them exactly beside it, since a float loses whole
    // points above 2^24.
    void SaveData() const;
};
