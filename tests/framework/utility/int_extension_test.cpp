/*
 * Checks digit grouping, for both integer widths and for other separators, and the search for the
 * first null in a pointer list.
 */
#include "framework/utility/int_extension.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

TEST(IntExtension, ToCurrencyGroupsDigitsByThree) {
    struct Case {
        std::int64_t num;
        const char* text;
    };
    // The minimum values are the delicate ones: their magnitude is one more than the type's
    // maximum, so negating them in the same type would overflow.
    const Case cases[] = {
        {0, "0"},
        {5, "5"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {999999, "999,999"},
        {1000000, "1,000,000"},
        {-1, "-1"},
        {-1234, "-1,234"},
        {-100000, "-100,000"},
        {std::numeric_limits<std::int32_t>::max(), "2,147,483,647"},
        {std::numeric_limits<std::int32_t>::min(), "-2,147,483,648"},
        {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        EXPECT_EQ(IntExtension::ToCurrency(c.num), c.text);
        // The narrower argument type is tried only where the value fits, since the cast would
        // otherwise change the number and the expected text with it.
        if (c.num >= std::numeric_limits<std::int32_t>::min() && c.num <= std::numeric_limits<std::int32_t>::max()) {
            EXPECT_EQ(IntExtension::ToCurrency(static_cast<std::int32_t>(c.num)), c.text);
        }
    }
}

TEST(IntExtension, ToCurrencyUsesTheCulturesGroupSeparator) {
    const NumberCulture german{".", ","};
    // Groups are counted from the right and the sign stays outside them: 1, 234 and 567 after the
    // minus.
    EXPECT_EQ(IntExtension::ToCurrency(std::int64_t{-1234567}, german), "-1.234.567");
    // A multi-byte separator (narrow no-break space) goes in whole.
    const NumberCulture french{"\u202F", ","};
    EXPECT_EQ(IntExtension::ToCurrency(1234, french), "1\u202F234");
}

TEST(IntExtension, FindArrayNullIndex) {
    int a = 1;
    int b = 2;
    // Slots 1 and 3 are both null, and the lower index wins.
    EXPECT_EQ(IntExtension::FindArrayNullIndex(std::vector<int*>{&a, nullptr, &b, nullptr}), 1);
    EXPECT_EQ(IntExtension::FindArrayNullIndex(std::vector<int*>{nullptr}), 0);
    EXPECT_EQ(IntExtension::FindArrayNullIndex(std::vector<int*>{&a, &b}), -1);
    EXPECT_EQ(IntExtension::FindArrayNullIndex(std::vector<int*>{}), -1);
}

} // namespace
