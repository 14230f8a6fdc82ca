/*
 * Works out thresholds, damage bands, random damage shares and texts from a needed amount of
 * points, and hands the outcome to GameModel. ChooseBand, MeetsRate and Threshold build on each
 * other, and only ApplyFailure and ApplySuccess change the game's records.
 */
#include "game/state/tribulation_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/random.h"
#include "framework/utility/float_extension.h"
#include "game/state/game_model.h"
#include "game/state/player_data.h"
#include "game/state/saturating.h"

namespace tribulation_rules {

namespace {

// Tested in this order; the first band reached applies.
constexpr std::array<DamageBand, 3> Bands{{
    {0.9f, 0.81f, 0.91f, 0.9f},
    {0.7f, 0.65f, 0.75f, 0.7f},
    {0.5f, 0.47f, 0.57f, 0.5f},
}};

} // namespace

// The fraction is dropped, so half of 1001 is met by 500 points.
std::int64_t Threshold(std::int64_t need, float rate) {
    return points::FromFloat(static_cast<float>(need) * rate);
}

bool MeetsRate(std::int64_t points, std::int64_t need, float rate) {
    return points >= Threshold(need, rate);
}

std::optional<DamageBand> ChooseBand(std::int64_t points, std::int64_t need) {
    // With a need of 1000, 750 points miss the 0.9 band and take the 0.7 one; 400 reach none.
    for (const DamageBand& band : Bands) {
        if (MeetsRate(points, need, band.rate)) {
            return band;
        }
    }
    return std::nullopt;
}

float Scaled(std::int64_t need, float factor) {
    return static_cast<float>(need) * factor;
}

RandomSource RandomSource::Engine() {
    return {[](float min, float max) { return engine::Random::Range(min, max); },
            [](int min, int max) { return engine::Random::Range(min, max); }};
}

std::vector<float> SplitTheNumber(float total, int n, const RandomSource& random) {
    if (n < 1) {
        return {};
    }
    const float avg = total / static_cast<float>(n);
    std::vector<float> parts(static_cast<std::size_t>(n), 0.0f);
    parts[0] = avg;
    // Each step shifts r between neighbours, so the sum stays the total apart from rounding. For
    // 300 in 3 parts with r of 40 and then -30, the parts become 140, 30 and 130.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        float r = random.floatRange(0, avg);
        if (random.intRange(0, 2) == 1) {
            r = -r;
        }
        // Keeps a share of a positive total from going negative: with an average of 100, a part of
        // 20 and r of -50 become 70, and the next part starts at 50.
        if (r < 0 && parts[i] + r < 0) {
            r = -r;
        }
        parts[i] += r;
        parts[i + 1] = avg - r;
    }
    return parts;
}

// Rounds up, so a hit of 0.2 shows as 1 and not as 0.
std::string DamageText(float damage) {
    // max() also turns NaN and a negative zero into a plain 0.
    const float shown = std::max(0.0f, std::ceil(damage));
    return "-" + FloatExtension::FormatGeneral7(shown);
}

std::string FailureText(std::int64_t need) {
    return "失去" + std::to_string(need) + "点修为";
}

std::int64_t ApplyFailure(std::int64_t need) {
    GameModel::LoseXiuwei(need, XiuweiCause::Tribulation);
    return PlayerData::Instance().xiuwei;
}

void ApplySuccess() {
    GameModel::RaiseLevel();
}

} // namespace tribulation_rules
