#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The thunder tribulation's rules: the requirement thresholds the window
// shows, the damage bands of the tribulation screen, the split of a run's
// damage into strikes, the damage text, and the two outcomes. All products
// are single-precision, as the game has always computed them.
namespace tribulation_rules {

// The window's three rows and the bands: half, seven tenths and nine
// tenths of the level requirement.
inline constexpr std::array<float, 3> Rates{0.5f, 0.7f, 0.9f};
// Strikes of one tribulation.
inline constexpr int StrikeCount = 10;

// need × rate in single precision, truncated toward zero to 64 bits.
std::int64_t Threshold(std::int64_t need, float rate);
bool MeetsRate(std::int64_t points, std::int64_t need, float rate);

// One damage band: the run's total is drawn from need × [totalFrom,
// totalTo] and the bar holds need × barFactor.
struct DamageBand {
    float rate;
    float totalFrom;
    float totalTo;
    float barFactor;
};
// The first band whose threshold the points reach (90 %, 70 %, 50 %); none
// below half the requirement.
std::optional<DamageBand> ChooseBand(std::int64_t points, std::int64_t need);
// need × factor, both in single precision.
float Scaled(std::int64_t need, float factor);

// The random numbers the split draws, so tests can script them.
struct RandomSource {
    // A float in [min, max], both ends included.
    std::function<float(float, float)> floatRange;
    // An int in [min, max), the upper end excluded.
    std::function<int(int, int)> intRange;

    // The engine's random source.
    static RandomSource Engine();
};

// n parts of `total`: each is avg = total / n, moved by a random amount up
// to avg between neighbours, never below 0, adding up to n × avg. Draws a
// number and then a sign for each of the first n − 1 parts. No parts for
// n < 1.
std::vector<float> SplitTheNumber(float total, int n, const RandomSource& random);

// "-" + the damage rounded up, in the 7-digit general form; always one
// minus sign before a non-negative number ("-0" for no damage).
std::string DamageText(float damage);

// "失去{0}点修为" with the requirement.
std::string FailureText(std::int64_t need);

// A failed tribulation: one requirement of points is lost, floored at 0.
// Returns the points held afterwards.
std::int64_t ApplyFailure(std::int64_t need);
// A passed tribulation: one level up; no points are spent.
void ApplySuccess();

} // namespace tribulation_rules
