#include "framework/utility/float_extension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(FloatExtension, FormatGeneral7) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {9999999.0f, "9999999"},
        {1000000.0f, "1000000"},
        {12345678.0f, "1.234568E+07"},
        {20000000.0f, "2E+07"},
        // 16777217 has no float; it is stored as 16777216.
        {16777217.0f, "1.677722E+07"},
        // Rounding carries into a new digit and so into the exponent form.
        {9999999.5f, "1E+07"},
        // The float nearest 30.00003 is 30.0000305...: seven digits suffice.
        {30.00003f, "30.00003"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {0.0001f, "0.0001"},
        {0.00012345678f, "0.0001234568"},
        {0.00001f, "1E-05"},
        {-0.000012345f, "-1.2345E-05"},
        {123456.7f, "123456.7"},
        // An exact tie rounds to the even digit.
        {1234566.5f, "1234566"},
        {1234567.5f, "1234568"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatExtension::FormatGeneral7(c.value), c.text);
    }
}

TEST(FloatExtension, FormatGeneral7UsesTheCulturesDecimalSeparator) {
    const NumberCulture german{".", ","};
    EXPECT_EQ(FloatExtension::FormatGeneral7(1234.5f, german), "1234,5");
    EXPECT_EQ(FloatExtension::FormatGeneral7(12345678.0f, german), "1,234568E+07");
    EXPECT_EQ(FloatExtension::FormatGeneral7(0.0001f, german), "0,0001");
}

} // namespace
