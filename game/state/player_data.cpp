#include "game/state/player_data.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/prefs/preferences.h"
#include "game/state/saturating.h"

void PlayerData::LoadData() {
    using engine::PlayerPrefs;
    level = std::clamp(PlayerPrefs::GetInt("level", 1), 1, MaxLevel);
    const float stored = PlayerPrefs::GetFloat("xiuwei", 0);
    xiuwei = points::FromFloat(stored);
    // The exact value wins only while it still agrees with the float: when
    // the float was written alone (or changed on its own) it is the truth.
    const std::string exact = PlayerPrefs::GetString("xiuwei64");
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(exact.data(), exact.data() + exact.size(), value);
    if (!exact.empty() && error == std::errc() && end == exact.data() + exact.size() &&
        static_cast<float>(value) == stored) {
        xiuwei = value;
    }
}

void PlayerData::SaveData() const {
    using engine::PlayerPrefs;
    PlayerPrefs::SetInt("level", level);
    PlayerPrefs::SetFloat("xiuwei", static_cast<float>(xiuwei));
    PlayerPrefs::SetString("xiuwei64", std::to_string(xiuwei));
}
