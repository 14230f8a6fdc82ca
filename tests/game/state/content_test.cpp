// Checks the shipped tables against the rules the game relies on, and
// their numbers against the economy: overflow at 64 bits, and a model
// player who reaches level 100.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/state/player.h"
#include "game/state/player_data.h"
#include "game_services/config/tables.h"
#include "tests/support/shipped_package.h"

namespace cfg {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr int kMaxPlayerLevel = 100;
constexpr int kRealmCount = 10;

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct ManifestEntry {
    std::string file;
    std::string kind;
    std::set<std::string> tags;
};

// The shipped package, read once: the manifest and the tables built from
// the texts tagged "data", as the game loads them.
class ShippedContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path assets = testsupport::ShippedAssets();
        const Json manifest = Json::parse(ReadFile(assets / "manifest.json"));
        s_entries = new std::map<std::string, ManifestEntry>();
        TableTexts texts;
        for (const Json& asset : manifest.at("assets")) {
            ManifestEntry entry{asset.at("file").get<std::string>(), asset.at("kind").get<std::string>(),
                                asset.at("tags").get<std::set<std::string>>()};
            if (entry.tags.count("data") != 0 && entry.kind == "text") {
                texts.emplace(asset.at("address").get<std::string>(), ReadFile(assets / entry.file));
            }
            s_entries->emplace(asset.at("address").get<std::string>(), std::move(entry));
        }
        s_tables = Tables::FromTexts(texts).release();
    }
    static void TearDownTestSuite() {
        delete s_tables;
        delete s_entries;
    }

    static const Tables& Content() { return *s_tables; }
    static const std::map<std::string, ManifestEntry>& Entries() { return *s_entries; }

private:
    static inline const Tables* s_tables = nullptr;
    static inline std::map<std::string, ManifestEntry>* s_entries = nullptr;
};

// --- The economy as the game computes it ------------------------------

// The game's own requirement for a breakthrough from `level`.
std::int64_t UpgradeNeed(int level) {
    PlayerData& player = PlayerData::Instance();
    const int held = player.level;
    player.level = level;
    const std::int64_t need = Player::UpgradeNeedXiuwei();
    player.level = held;
    return need;
}

// The single-precision square of the upgrade cost, truncated.
std::int64_t CostSquare(std::int64_t buildingLevel) {
    const float next = static_cast<float>(buildingLevel + 1);
    return static_cast<std::int64_t>(next * next);
}

std::optional<std::int64_t> Mul(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        return std::nullopt;
    }
    return product;
}

std::optional<std::int64_t> Add(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return std::nullopt;
    }
    return sum;
}

// The cost of raising a building from `buildingLevel`, or nothing when
// the 64-bit product overflows.
std::optional<std::int64_t> UpgradeCost(const Build& build, std::int64_t buildingLevel) {
    return Mul(build.NeedBase, CostSquare(buildingLevel));
}

// --- Realms -------------------------------------------------------------

TEST_F(ShippedContent, RealmsAreTheTenBareNamesEndingWithDengxian) {
    const TBLevel& realms = Content().TBLevel;
    ASSERT_EQ(realms.DataList().size(), static_cast<std::size_t>(kRealmCount));
    std::set<std::string> names;
    for (int position = 0; position < kRealmCount; ++position) {
        const Level& realm = realms.DataList()[static_cast<std::size_t>(position)];
        SCOPED_TRACE(realm.ToString());
        EXPECT_EQ(realm.ID, position);
        EXPECT_FALSE(realm.Name.empty());
        // Screens append "阶" or "期" and the stage number themselves.
        for (const char* suffix : {"期", "阶", "境", " "}) {
            EXPECT_EQ(realm.Name.find(suffix), std::string::npos) << suffix;
        }
        EXPECT_EQ(std::count_if(realm.Name.begin(), realm.Name.end(), [](char c) { return c >= '0' && c <= '9'; }), 0);
        EXPECT_TRUE(names.insert(realm.Name).second) << "repeated name";
    }
    // The cap's toast reads "已达登仙期无法继续突破!": the last realm.
    EXPECT_EQ(realms.Get(kRealmCount - 1).Name + "期", "登仙期");
}

// --- Buildings ------------------------------------------------------------

TEST_F(ShippedContent, BuildingsAreOnePerRealmWithIdsEqualToTheirPosition) {
    const TBBuild& builds = Content().TBBuild;
    ASSERT_EQ(builds.DataList().size(), static_cast<std::size_t>(kRealmCount));
    std::set<std::string> names;
    for (std::size_t position = 0; position < builds.DataList().size(); ++position) {
        const Build& build = builds.DataList()[position];
        SCOPED_TRACE(build.ToString());
        EXPECT_EQ(build.ID, static_cast<std::int32_t>(position));
        EXPECT_EQ(build.NeedRealm, build.ID);
        EXPECT_NE(Content().TBLevel.GetOrDefault(build.NeedRealm), nullptr);
        EXPECT_FALSE(build.Name.empty());
        EXPECT_TRUE(names.insert(build.Name).second) << "repeated name";
        EXPECT_GT(build.GetXiuwei, 0);
        EXPECT_GT(build.NeedBase, 0);
        if (position > 0) {
            // Each building costs and pays more than the one before it.
            EXPECT_GT(build.GetXiuwei, builds.DataList()[position - 1].GetXiuwei);
            EXPECT_GT(build.NeedBase, builds.DataList()[position - 1].NeedBase);
        }
    }
    EXPECT_EQ(builds.Get(0).NeedRealm, 0) << "the meditation technique is open from the start";
}

TEST_F(ShippedContent, EveryLogoIsASpriteOfTheManifestWithItsFile) {
    std::set<std::string> logos;
    for (const Build& build : Content().TBBuild.DataList()) {
        SCOPED_TRACE(build.Logo);
        EXPECT_TRUE(logos.insert(build.Logo).second) << "logo shared by two buildings";
        const auto entry = Entries().find(build.Logo);
        ASSERT_NE(entry, Entries().end()) << "not in the manifest";
        EXPECT_EQ(entry->second.kind, "sprite");
        EXPECT_EQ(entry->second.tags.count("logo"), 1U);
        const fs::path file = testsupport::ShippedAssets() / entry->second.file;
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        const std::string svg = ReadFile(file);
        EXPECT_NE(svg.find("<svg"), std::string::npos);
        EXPECT_NE(svg.find(R"(width="256" height="256")"), std::string::npos);
    }
}

TEST_F(ShippedContent, TheTableTextsAreTaggedDataInTheManifest) {
    for (const char* address : {"tblevel", "tbbuild", "tbchallenge"}) {
        SCOPED_TRACE(address);
        const auto entry = Entries().find(address);
        ASSERT_NE(entry, Entries().end());
        EXPECT_EQ(entry->second.kind, "text");
        EXPECT_EQ(entry->second.tags.count("data"), 1U);
    }
}

// --- Challenges -------------------------------------------------------------

TEST_F(ShippedContent, ChallengeTiersRunFromOneWithoutGapsAndPayMoreEachTier) {
    const std::vector<Challenge>& tiers = Content().TBChallenge.DataList();
    // A tier needs 10 x tier sword hits before the enemy's one sword lands
    // (about 5 s, at most one throw a frame), so real play stays far below.
    ASSERT_GE(tiers.size(), 200U);
    std::int64_t total = 0;
    for (std::size_t position = 0; position < tiers.size(); ++position) {
        const Challenge& tier = tiers[position];
        SCOPED_TRACE(tier.ToString());
        EXPECT_EQ(tier.ID, static_cast<std::int32_t>(position + 1));
        EXPECT_EQ(tier.MaxHp, 10 * tier.ID);
        EXPECT_GT(tier.Reward, position == 0 ? 0 : tiers[position - 1].Reward);
        total = Add(total, tier.Reward).value_or(kInt64Max);
    }
    EXPECT_LT(total, kInt64Max);
}

// --- Economy: no overflow -------------------------------------------------

TEST(EconomyModel, MatchesTheRequirementTable) {
    EXPECT_EQ(UpgradeNeed(1), 81);
    EXPECT_EQ(UpgradeNeed(10), 118);
    EXPECT_EQ(UpgradeNeed(17), 736);
    EXPECT_EQ(UpgradeNeed(20), 2296);
    EXPECT_EQ(UpgradeNeed(50), 425081072);
    EXPECT_EQ(UpgradeNeed(100), 271040783161753680);
    EXPECT_EQ(CostSquare(4096), 4097LL * 4097 - 1);
}

// No player holds more than the 64-bit maximum of points, so no building
// goes beyond the level whose total cost reaches it. At that level the
// next cost, the income of a step, the per-second figure and the idle
// income of any 32-bit number of minutes must all fit 64 bits.
TEST_F(ShippedContent, CostsAndIncomesFit64BitsAtTheHighestAffordableLevels) {
    std::int64_t passIncome = 0;
    for (const Build& build : Content().TBBuild.DataList()) {
        SCOPED_TRACE(build.ToString());
        std::int64_t level = 0;
        std::int64_t spent = 0;
        for (;;) {
            const std::optional<std::int64_t> cost = UpgradeCost(build, level);
            const std::optional<std::int64_t> total = cost ? Add(spent, *cost) : std::nullopt;
            if (!total) {
                break;
            }
            spent = *total;
            ++level;
        }
        EXPECT_LT(level, static_cast<std::int64_t>(kInt32Max)) << "levels are 32-bit";
        EXPECT_TRUE(UpgradeCost(build, level - 1).has_value());
        const std::optional<std::int64_t> stepIncome = Mul(level, build.GetXiuwei);
        ASSERT_TRUE(stepIncome.has_value());
        EXPECT_TRUE(Mul(build.GetXiuwei, level + 1).has_value());
        passIncome = Add(passIncome, *stepIncome).value_or(kInt64Max);
        if (build.ID == 0) {
            const std::optional<std::int64_t> minutesTimesLevel = Mul(kInt32Max, level);
            ASSERT_TRUE(minutesTimesLevel.has_value());
            const std::optional<std::int64_t> idle = Mul(*minutesTimesLevel, build.GetXiuwei);
            ASSERT_TRUE(idle.has_value());
            EXPECT_TRUE(Mul(*idle, 60).has_value()) << "idle income of the most minutes";
        }
    }
    EXPECT_LT(passIncome, kInt64Max) << "one accrual pass over every building";
}

// --- Economy: a model player reaches level 100 ----------------------------

// A steady player who taps twice a second, never watches an advert and
// breaks through (tribulations included) only with the full requirement
// held. Buildings accrue one at a time, each visit taking two frames at
// 30 frames a second, so a building adds its own wait to every pass:
// that is why a new building must outpay its share of the pass.
class ModelPlayer {
public:
    explicit ModelPlayer(const TBBuild& builds) : m_builds(builds), m_levels(builds.DataList().size(), 0) {
        m_levels[0] = 1;
    }

    // Plays until level 100 or the time limit; returns the seconds taken.
    std::optional<double> PlayTo100(double limitSeconds) {
        while (m_level < kMaxPlayerLevel && m_seconds < limitSeconds) {
            if (!Step()) {
                return std::nullopt;
            }
        }
        return m_level >= kMaxPlayerLevel ? std::optional<double>(m_seconds) : std::nullopt;
    }

    const std::vector<std::int64_t>& BuildingLevels() const { return m_levels; }
    bool Overflowed() const { return m_overflowed; }

private:
    static constexpr double kTapsPerSecond = 2.0;
    static constexpr double kFramesPerVisit = 2.0;
    static constexpr std::int64_t kMostLevelsBoughtAtOnce = 200;

    struct Purchase {
        std::size_t building = 0;
        std::int64_t levels = 0;
        std::int64_t cost = 0;
        double gain = 0.0;
    };

    double IncomePerSecond(const std::vector<std::int64_t>& levels) const {
        double pass = 0.0;
        int accruing = 0;
        for (std::size_t k = 1; k < levels.size(); ++k) {
            if (levels[k] >= 1) {
                ++accruing;
                pass += static_cast<double>(levels[k]) * m_builds.DataList()[k].GetXiuwei;
            }
        }
        const double passesPerSecond = 30.0 / (kFramesPerVisit * accruing + 1.0);
        return pass * passesPerSecond + kTapsPerSecond * static_cast<double>(levels[0]);
    }

    // The unlocked upgrade with the best gain per point; a building not
    // yet built is bought as a block, since its first level alone may not
    // pay for the wait it adds to the pass.
    std::optional<Purchase> BestPurchase(double income) {
        std::optional<Purchase> best;
        for (std::size_t k = 0; k < m_levels.size(); ++k) {
            const Build& build = m_builds.DataList()[k];
            if (m_level <= build.NeedRealm * 10) {
                continue;
            }
            std::vector<std::int64_t> after = m_levels;
            Purchase purchase{k, 0, 0, 0.0};
            const std::int64_t most = m_levels[k] == 0 ? kMostLevelsBoughtAtOnce : 1;
            while (purchase.levels < most) {
                const std::int64_t cost = Checked(UpgradeCost(build, after[k]));
                if (purchase.levels > 0 && purchase.cost + cost > m_points) {
                    break;
                }
                purchase.cost = Checked(Add(purchase.cost, cost));
                ++after[k];
                ++purchase.levels;
            }
            purchase.gain = IncomePerSecond(after) - income;
            if (purchase.gain <= 0.0) {
                continue;
            }
            if (!best ||
                purchase.gain / static_cast<double>(purchase.cost) > best->gain / static_cast<double>(best->cost)) {
                best = purchase;
            }
        }
        return best;
    }

    bool Step() {
        const std::int64_t need = UpgradeNeed(m_level);
        if (m_points >= need) {
            ++m_level;
            return true;
        }
        const double income = IncomePerSecond(m_levels);
        const std::optional<Purchase> best = BestPurchase(income);
        const double missing = static_cast<double>(need - m_points);
        if (best && best->cost <= m_points &&
            (income <= 0.0 || (missing + static_cast<double>(best->cost)) / (income + best->gain) < missing / income)) {
            m_points -= best->cost;
            m_levels[best->building] += best->levels;
            return true;
        }
        if (income <= 0.0) {
            return false;
        }
        double wait = missing / income;
        if (best && best->cost > m_points) {
            wait = std::min(wait, static_cast<double>(best->cost - m_points) / income);
        }
        wait = std::max(wait, 1.0);
        m_points = Checked(Add(m_points, static_cast<std::int64_t>(income * wait)));
        m_seconds += wait;
        return true;
    }

    std::int64_t Checked(std::optional<std::int64_t> value) {
        if (!value) {
            m_overflowed = true;
            return kInt64Max / 4;
        }
        return *value;
    }

    const TBBuild& m_builds;
    std::vector<std::int64_t> m_levels;
    int m_level = 1;
    std::int64_t m_points = 0;
    double m_seconds = 0.0;
    bool m_overflowed = false;
};

TEST_F(ShippedContent, AModelPlayerReachesLevel100AndBuysEveryBuilding) {
    constexpr double kThirtyDays = 30.0 * 24 * 3600;
    ModelPlayer player(Content().TBBuild);
    const std::optional<double> seconds = player.PlayTo100(kThirtyDays);
    ASSERT_TRUE(seconds.has_value()) << "level 100 not reached within 30 days of play";
    RecordProperty("model_hours_to_level_100", std::to_string(*seconds / 3600.0));
    EXPECT_FALSE(player.Overflowed());
    for (std::size_t k = 0; k < player.BuildingLevels().size(); ++k) {
        EXPECT_GE(player.BuildingLevels()[k], 1) << "building " << k << " was never worth buying";
    }
}

} // namespace
} // namespace cfg
