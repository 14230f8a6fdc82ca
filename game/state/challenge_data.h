#pragma once

#include "framework/tamsu_singleton.h"

// The current challenge tier, 1 on a first run.
class ChallengeData : public TamsuFramework::Util::TamsuSingleton<ChallengeData> {
public:
    int TierNumber = 0;

    void LoadData();
    void SaveData() const;
};
