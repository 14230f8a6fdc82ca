/*
 * Checks the arithmetic of a tribulation: which damage band the points reach, how the total damage
 * is split over the strikes, what the texts say and what an outcome does to PlayerData. Thresholds
 * are truncated single-precision products, so expected values follow float rounding and not exact
 * maths. The split takes its draws from a RandomSource, which is either scripted for exact results
 * or the seeded engine for checks of limits over many runs.
 */
#include "game/state/tribulation_rules.h"

#include <cstdint>
#include <deque>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/random.h"
#include "game/state/player_data.h"

namespace {

using namespace tribulation_rules;

// Plays back scripted draws: numbers as fractions of the range's top, and
// signs (1 turns a draw negative).
struct ScriptedRandom {
    std::deque<float> fractions;
    std::deque<int> signs;
    int floatDraws = 0;
    int intDraws = 0;

    // The returned functions point back to this object, which must outlive them. Once a script
    // runs out, draws fall to the bottom of the range and the sign to its minimum, so later parts
    // stay unchanged.
    RandomSource Source() {
        return {[this](float min, float max) {
                    ++floatDraws;
                    const float f = fractions.empty() ? 0 : fractions.front();
                    if (!fractions.empty()) {
                        fractions.pop_front();
                    }
                    return min + (max - min) * f;
                },
                [this](int min, int) {
                    ++intDraws;
                    const int s = signs.empty() ? min : signs.front();
                    if (!signs.empty()) {
                        signs.pop_front();
                    }
                    return s;
                }};
    }
};

TEST(TribulationRulesTest, ThresholdsAreSinglePrecisionProductsTruncated) {
    struct Case {
        std::int64_t need;
        float rate;
        std::int64_t threshold;
    };
    // Level 20 needs 2,296; level 50 needs 425,081,072, whose nine tenths
    // come to 382,572,960 in single precision (382,572,964.8 exactly).
    for (Case c : {Case{2296, 0.5f, 1148}, Case{2296, 0.7f, 1607}, Case{2296, 0.9f, 2066},
                   Case{425'081'072, 0.9f, 382'572'960}, Case{0, 0.9f, 0}, Case{81, 0.5f, 40}}) {
        // The product is cut, not rounded: 2296 × 0.7 = 1607.2 gives 1607, and 81 × 0.5 = 40.5
        // gives 40.
        EXPECT_EQ(Threshold(c.need, c.rate), c.threshold) << c.need << " × " << c.rate;
        EXPECT_TRUE(MeetsRate(c.threshold, c.need, c.rate)) << "exactly the threshold meets it";
        // A need of 0 has threshold 0, with no lower count worth testing.
        if (c.threshold > 0) {
            EXPECT_FALSE(MeetsRate(c.threshold - 1, c.need, c.rate)) << "one below does not";
        }
    }
}

TEST(TribulationRulesTest, TheFirstBandReachedApplies) {
    struct Case {
        std::int64_t points;
        std::optional<float> band;
        float barMaximum;
    };
    const std::int64_t need = 2296;
    // Bands are tried from the highest rate down. 2066 points reach the 0.9 band because its
    // threshold is truncated, although the bar's maximum keeps the fraction at 2066.4. Below 1148
    // there is no band.
    for (Case c :
         {Case{2296, 0.9f, 2066.4f}, Case{2066, 0.9f, 2066.4f}, Case{2065, 0.7f, 1607.2f}, Case{1607, 0.7f, 1607.2f},
          Case{1606, 0.5f, 1148}, Case{1148, 0.5f, 1148}, Case{1147, {}, 0}, Case{0, {}, 0}}) {
        const std::optional<DamageBand> band = ChooseBand(c.points, need);
        // Must stop the test on a mismatch, because *c.band is read below whenever a band was
        // found.
        ASSERT_EQ(band.has_value(), c.band.has_value()) << c.points << " points";
        if (band) {
            EXPECT_EQ(band->rate, *c.band) << c.points << " points";
            EXPECT_FLOAT_EQ(Scaled(need, band->barFactor), c.barMaximum) << c.points << " points";
            EXPECT_LT(band->totalFrom, band->totalTo);
        }
    }
    const DamageBand top = *ChooseBand(need, need);
    EXPECT_EQ(Scaled(need, top.totalFrom), static_cast<float>(need) * 0.81f);
    EXPECT_EQ(Scaled(need, top.totalTo), static_cast<float>(need) * 0.91f);
}

TEST(TribulationRulesTest, SplitWithScriptedDraws) {
    {
        ScriptedRandom random;
        const std::vector<float> parts = SplitTheNumber(0, 10, random.Source());
        EXPECT_EQ(parts, std::vector<float>(10, 0.0f)) << "no damage splits into ten zeros";
        // A draw moves an amount between a part and the one after it, so the tenth part, with no
        // successor, draws nothing.
        EXPECT_EQ(random.floatDraws, 9);
        EXPECT_EQ(random.intDraws, 9) << "a number, then a sign, for each of the first nine parts";
    }
    {
        // avg 10: +5 (part 0 = 15, part 1 = 5), then -8 on 5 would go below
        // zero, so it turns to +8 (part 1 = 13, part 2 = 2).
        ScriptedRandom random{{0.5f, 0.8f}, {0, 1}};
        const std::vector<float> parts = SplitTheNumber(100, 10, random.Source());
        ASSERT_EQ(parts.size(), 10u);
        EXPECT_FLOAT_EQ(parts[0], 15);
        EXPECT_FLOAT_EQ(parts[1], 13);
        EXPECT_FLOAT_EQ(parts[2], 2);
        // The script is used up by now, so the remaining draws move 0 and these parts keep the
        // average.
        EXPECT_FLOAT_EQ(parts[3], 10);
        EXPECT_FLOAT_EQ(parts[9], 10);
    }
    EXPECT_EQ(SplitTheNumber(7, 1, RandomSource::Engine()), std::vector<float>{7});
    EXPECT_TRUE(SplitTheNumber(7, 0, RandomSource::Engine()).empty());
}

TEST(TribulationRulesTest, RandomSplitsAreNeverNegativeAndAddUp) {
    // A fixed seed makes a failing run repeat.
    engine::Random::Seed(13);
    for (float total : {0.0f, 1.0f, 1859.5f, 2089.36f, 386'823'744.0f}) {
        for (int run = 0; run < 200; ++run) {
            const std::vector<float> parts = SplitTheNumber(total, 10, RandomSource::Engine());
            const float avg = total / 10;
            for (float part : parts) {
                ASSERT_GE(part, 0.0f) << "total " << total;
                // A part starts at the average, can gain at most one average from its
                // predecessor's draw and one from its own, hence three. The small additions allow
                // for float rounding and keep the limit usable when the total is 0.
                ASSERT_LE(part, 3 * avg * 1.0001f + 1e-6f) << "total " << total;
            }
            const double sum = std::accumulate(parts.begin(), parts.end(), 0.0);
            ASSERT_NEAR(sum, 10.0 * avg, 1e-5 * total + 1e-6) << "total " << total;
        }
    }
}

TEST(TribulationRulesTest, DamageTextsAreOneMinusAndARoundedUpNumber) {
    struct Case {
        float damage;
        const char* text;
    };
    // The number is rounded up, so 0.01 shows as -1, and anything below zero shows as -0 with a
    // single minus. From eight digits on it switches to seven significant digits with an exponent.
    for (Case c : {Case{12.3f, "-13"}, Case{0, "-0"}, Case{-0.0f, "-0"}, Case{-3, "-0"}, Case{13, "-13"},
                   Case{9'999'999, "-9999999"}, Case{12'345'678, "-1.234568E+07"}, Case{0.01f, "-1"}}) {
        EXPECT_EQ(DamageText(c.damage), c.text) << c.damage;
    }
    EXPECT_EQ(FailureText(2296), "失去2296点修为");
}

TEST(TribulationRulesTest, OutcomesChangeTheRecordAsRuled) {
    PlayerData& player = PlayerData::Instance();
    // PlayerData is shared and this test has no fixture to reset it, so the record is copied here
    // and put back at the end. The checks are EXPECTs so that a failing one still reaches that
    // last line.
    const PlayerData saved = player;
    struct Case {
        std::int64_t points;
        std::int64_t need;
        std::int64_t after;
    };
    // A failure costs the whole need but stops at zero: 5000 - 2296 = 2704, while 1148 - 2296
    // gives 0.
    for (Case c : {Case{5000, 2296, 2704}, Case{2296, 2296, 0}, Case{1148, 2296, 0}, Case{0, 2296, 0}}) {
        player.level = 20;
        player.xiuwei = c.points;
        EXPECT_EQ(ApplyFailure(c.need), c.after);
        EXPECT_EQ(player.xiuwei, c.after);
        EXPECT_EQ(player.level, 20) << "a failure keeps the level";
    }
    player.xiuwei = 1234;
    ApplySuccess();
    EXPECT_EQ(player.level, 21);
    EXPECT_EQ(player.xiuwei, 1234) << "a success spends nothing";
    player = saved;
}

} // namespace
