#include "game/state/player_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/prefs/preferences.h"
#include "framework/log.h"
#include "game/state/saturating.h"
#include "game/state/saved_state_error.h"
#include "game/state/stored_value.h"

namespace {

// The exact points, when "xiuwei64" holds a whole number of points.
std::optional<std::int64_t> ExactPoints() {
    if (engine::PlayerPrefs::KindOf("xiuwei64") != engine::StoredKind::String) {
        return std::nullopt;
    }
    const std::string exact = engine::PlayerPrefs::GetString("xiuwei64");
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(exact.data(), exact.data() + exact.size(), value);
    if (exact.empty() || error != std::errc() || end != exact.data() + exact.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

// The float points; nothing when absent. A float that is of another kind,
// negative, not finite or beyond 64 bits is damage.
std::optional<float> StoredPoints() {
    const std::optional<float> stored = stored::ReadFloat("xiuwei");
    if (stored && (!std::isfinite(*stored) || *stored < 0 || *stored >= 9223372036854775807.0f)) {
        throw SavedStateError("xiuwei", "it holds " + std::to_string(*stored) + ", not a count of points");
    }
    return stored;
}

} // namespace

void PlayerData::LoadData() {
    // Out-of-range levels clamp, as they always have.
    const std::optional<std::int64_t> storedLevel = stored::ReadInt("level");
    level = static_cast<int>(std::clamp<std::int64_t>(storedLevel.value_or(1), 1, MaxLevel));

    const std::optional<std::int64_t> exact = ExactPoints();
    std::optional<float> stored;
    try {
        stored = StoredPoints();
    } catch (const SavedStateError& e) {
        if (!exact) {
            throw;
        }
        // The exact points are intact: nothing is lost.
        Log::Warrning(std::string(e.what()) + "; the exact points of xiuwei64 are used");
        xiuwei = *exact;
        return;
    }
    if (!stored) {
        xiuwei = exact.value_or(0);
        return;
    }
    xiuwei = points::FromFloat(*stored);
    // The exact value wins only while it still agrees with the float: when
    // the float was written alone (or changed on its own) it is the truth.
    if (exact && static_cast<float>(*exact) == *stored) {
        xiuwei = *exact;
    }
}

void PlayerData::SaveData() const {
    using engine::PlayerPrefs;
    PlayerPrefs::SetInt("level", level);
    PlayerPrefs::SetFloat("xiuwei", static_cast<float>(xiuwei));
    PlayerPrefs::SetString("xiuwei64", std::to_string(xiuwei));
}
