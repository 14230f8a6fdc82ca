/*
 * Checks that ChangeAt swaps one UTF-16 unit in a copy and rejects indexes outside the string.
 */
#include "framework/utility/string_extension.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(StringExtension, ChangeAtReplacesOneCharacterOfACopy) {
    const std::u16string original = u"修仙之路";
    EXPECT_EQ(StringExtension::ChangeAt(original, 0, u'成'), u"成仙之路");
    EXPECT_EQ(StringExtension::ChangeAt(original, 3, u'X'), u"修仙之X");
    EXPECT_EQ(original, u"修仙之路");
}

TEST(StringExtension, ChangeAtOutsideTheStringThrows) {
    EXPECT_THROW(StringExtension::ChangeAt(u"abc", -1, u'x'), std::out_of_range);
    // Index 3 equals the length, the first position past the end, so the upper bound is exclusive.
    EXPECT_THROW(StringExtension::ChangeAt(u"abc", 3, u'x'), std::out_of_range);
    EXPECT_THROW(StringExtension::ChangeAt(u"", 0, u'x'), std::out_of_range);
}

} // namespace
