#pragma once

#include <cstdint>

#include "framework/tamsu_singleton.h"

// The player's level (1 to 100 once loaded) and cultivation points.
class PlayerData : public TamsuFramework::Util::TamsuSingleton<PlayerData> {
public:
    static constexpr int MaxLevel = 100;

    int level = 0;
    std::int64_t xiuwei = 0;

    void LoadData();
    // "xiuwei" keeps the float the store has always held; "xiuwei64" adds
    // the exact points, which a float loses above 2^24.
    void SaveData() const;
};
