/*
 * Checks the slot searches, random picks and shuffle of ArrayExtention against small literal
 * arrays. The fixture's three items give the pointer tests distinct addresses, so results are
 * compared by identity. The random tests reseed engine::Random in a loop of fixed seeds, which
 * keeps them repeatable, and some gather the results in a set to demand that every permitted
 * outcome turns up. Shuffled and CycleLength together test the shape of the shuffle, and RandomN
 * with a smaller count leans on that same shape.
 */
#include "framework/utility/array_extention.h"

#include "engine/random.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

struct Item {
    int id = 0;
};

class ArrayExtentionTest : public testing::Test {
protected:
    Item a{1};
    Item b{2};
    Item c{3};
};

TEST_F(ArrayExtentionTest, FindsSlots) {
    struct Case {
        std::vector<Item*> slots;
        int firstNull;
        int firstNotNull;
        int count;
    };
    // Index -1 stands for not found. In {nullptr, &a, nullptr, &b} the first null is at 0, the
    // first filled slot at 1, and two slots are filled.
    const Case cases[] = {
        {{}, -1, -1, 0},
        {{nullptr, nullptr}, 0, -1, 0},
        {{&a, &b}, -1, 0, 2},
        {{nullptr, &a, nullptr, &b}, 0, 1, 2},
        {{&a, nullptr, &c}, 1, 0, 2},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(testing::Message() << "slots " << cs.slots.size() << " first null " << cs.firstNull);
        EXPECT_EQ(ArrayExtention::FindFirstNullIndex(cs.slots), cs.firstNull);
        EXPECT_EQ(ArrayExtention::FindFirstNotNullIndex(cs.slots), cs.firstNotNull);
        EXPECT_EQ(ArrayExtention::FindNum(cs.slots), cs.count);
    }
}

TEST_F(ArrayExtentionTest, FindAllNotNullKeepsArrayOrder) {
    const std::vector<Item*> slots{nullptr, &c, nullptr, &a, &b};
    EXPECT_EQ(ArrayExtention::FindAllNotNull(slots), (std::vector<Item*>{&c, &a, &b}));
    EXPECT_TRUE(ArrayExtention::FindAllNotNull(std::vector<Item*>{nullptr}).empty());
}

TEST_F(ArrayExtentionTest, FindFirstNullAndSetFillsOnlyTheFirstEmptySlot) {
    std::vector<Item*> slots{&a, nullptr, nullptr};
    EXPECT_TRUE(ArrayExtention::FindFirstNullAndSet(slots, &c));
    EXPECT_EQ(slots, (std::vector<Item*>{&a, &c, nullptr}));

    std::vector<Item*> full{&a, &b};
    EXPECT_FALSE(ArrayExtention::FindFirstNullAndSet(full, &c));
    EXPECT_EQ(full, (std::vector<Item*>{&a, &b}));
}

TEST_F(ArrayExtentionTest, SetNullEmptiesEverySlotAndKeepsTheLength) {
    std::vector<Item*> slots{&a, nullptr, &b};
    ArrayExtention::SetNull(slots);
    EXPECT_EQ(slots, (std::vector<Item*>(3, nullptr)));
}

TEST_F(ArrayExtentionTest, FindRandomNotNullPicksEveryFilledSlotAndNothingElse) {
    const std::vector<Item*> slots{nullptr, &a, nullptr, &b, &c, nullptr};
    std::set<Item*> picked;
    // With three filled slots, a fair pick would miss a given one in all 100 rounds with a chance
    // of (2/3)^100, so a missing item points at the pick and not at bad luck.
    for (std::uint32_t seed = 0; seed < 100; ++seed) {
        engine::Random::Seed(seed);
        picked.insert(ArrayExtention::FindRandomNotNull(slots));
    }
    EXPECT_EQ(picked, (std::set<Item*>{&a, &b, &c}));
    EXPECT_EQ(ArrayExtention::FindRandomNotNull(std::vector<Item*>{nullptr, nullptr}), nullptr);
    EXPECT_EQ(ArrayExtention::FindRandomNotNull(std::vector<Item*>{}), nullptr);
}

TEST(ArrayExtentionRandom, PicksAnyElementAndIsEmptyWithoutOne) {
    const std::vector<int> list{10, 20, 30};
    std::set<int> picked;
    for (std::uint32_t seed = 0; seed < 100; ++seed) {
        engine::Random::Seed(seed);
        // value() throws on an empty optional, so a draw that finds nothing fails the test here
        // instead of adding a made-up number.
        picked.insert(ArrayExtention::Random(&list).value());
    }
    EXPECT_EQ(picked, (std::set<int>{10, 20, 30}));

    const std::vector<int> empty;
    EXPECT_FALSE(ArrayExtention::Random(&empty).has_value());
    // The element type must be spelled out because it cannot be deduced from nullptr.
    EXPECT_FALSE(ArrayExtention::Random<int>(nullptr).has_value());
}

// The positions each element moves to, as a permutation of 0..n-1.
std::vector<int> Shuffled(int n) {
    std::vector<int> list(static_cast<std::size_t>(n));
    // Starting from 0..n-1 makes the result readable as a permutation: entry i afterwards names
    // the index whose element landed in slot i.
    std::iota(list.begin(), list.end(), 0);
    ArrayExtention::SortRandom(list);
    return list;
}

// Follows the entries from index 0 until they lead back to 0. {1, 2, 0} goes 0, 1, 2, 0 and gives
// 3, while {1, 0, 2} gives 2 because element 2 stayed in place. The argument must be a non-empty
// permutation: an empty list would be read out of range, and {1, 1} would loop forever.
std::size_t CycleLength(const std::vector<int>& permutation) {
    std::size_t length = 0;
    int at = 0;
    do {
        at = permutation[static_cast<std::size_t>(at)];
        ++length;
    } while (at != 0);
    return length;
}

// The shuffle swaps each position with one strictly below it, so the result
// is always one cycle through every element: nothing stays in place. Over
// many seeds every one of the (n-1)! cycles of four elements turns up.
TEST(ArrayExtentionSortRandom, MakesASingleCycle) {
    std::set<std::vector<int>> seen;
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        engine::Random::Seed(seed);
        for (int n : {2, 3, 4, 7}) {
            const std::vector<int> list = Shuffled(n);
            SCOPED_TRACE(testing::Message() << "seed " << seed << " size " << n);
            EXPECT_EQ(CycleLength(list), static_cast<std::size_t>(n));
            if (n == 4) {
                seen.insert(list);
            }
        }
    }
    // Four elements have 3! = 6 single cycles, and 300 seeds must reach them all.
    EXPECT_EQ(seen.size(), 6U);
    // Two elements have just one cycle, the swap, so this holds whatever state the generator is
    // in.
    EXPECT_EQ(Shuffled(2), (std::vector<int>{1, 0}));
}

TEST(ArrayExtentionSortRandom, ReturnsTheSameListAndLeavesShortListsAlone) {
    std::vector<int> single{5};
    // Comparing addresses shows that the call returns a reference to its argument and not a copy.
    EXPECT_EQ(&ArrayExtention::SortRandom(single), &single);
    EXPECT_EQ(single, std::vector<int>{5});
    std::vector<int> empty;
    EXPECT_TRUE(ArrayExtention::SortRandom(empty).empty());
}

TEST(ArrayExtentionRandomN, CountAtLeastTheSizeGivesTheListInItsOrder) {
    const std::vector<int> list{3, 1, 2};
    // The shuffle would move every element of this list, so equality also proves that no shuffle
    // took place.
    EXPECT_EQ(ArrayExtention::RandomN(list, 3), list);
    EXPECT_EQ(ArrayExtention::RandomN(list, 10), list);
    EXPECT_TRUE(ArrayExtention::RandomN(std::vector<int>{}, 0).empty());
}

TEST(ArrayExtentionRandomN, SmallerCountTakesTheHeadOfAShuffledCopy) {
    const std::vector<int> list{0, 1, 2, 3, 4};
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        engine::Random::Seed(seed);
        const std::vector<int> picked = ArrayExtention::RandomN(list, 3);
        ASSERT_EQ(picked.size(), 3U);
        // The list holds distinct values, so three different values mean that no position was
        // taken twice.
        EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 3U);
        // A consequence of the cyclic shuffle: the list's first element never leads.
        EXPECT_NE(picked.front(), 0);
    }
    EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(ArrayExtention::RandomN(list, 0).empty());
}

TEST(ArrayExtentionRandomN, NegativeCountThrows) {
    EXPECT_THROW(ArrayExtention::RandomN(std::vector<int>{1, 2}, -1), std::invalid_argument);
    // An empty list with count 0 is fine, so the sign of the count has to be checked even when
    // there is nothing to pick from.
    EXPECT_THROW(ArrayExtention::RandomN(std::vector<int>{}, -1), std::invalid_argument);
}

} // namespace
