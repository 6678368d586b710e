/*
 * Pins down the exact text and rounding of the number formatting functions with tables of inputs
 * and expected results. Rounding and float text follow .NET conventions, while counts use a
 * compact form with suffixes. The tables concentrate on the places where a rule changes, such as
 * exact halves, the switch to exponents and the limits of the integer types. A sweep over float
 * bit patterns adds the general promise that the float text reads back unchanged.
 */
#include "platform/core/text_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace kes {
namespace {

// The float is widened to double before rounding, so its true stored value decides. Only a value
// exactly on the half, such as 0.125, uses the even rule.
TEST(RoundHalfEven2, RoundsTheWidenedFloatLikeDotNet) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {
        {0.125f, 0.12f},                                     // exact half goes to even
        {0.375f, 0.38f},                                     // exact half goes to even, upwards
        {0.135f, 0.14f},                                     // the float is a little above the half
        {2.675f, 2.67f},                                     // the float is 2.67499995
        {1.005f, 1.0f},                                      // the float is 1.00499999
        {-0.125f, -0.12f}, {72.0f, 72.0f}, {0.015f, 0.01f},  // the float is 0.0149999997
        {1e30f, 1e30f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfEven2(c.in), c.out) << c.in;
    }
    // Tests the sign bit because -0 == 0 holds, so a plain comparison would not notice a lost
    // sign.
    EXPECT_TRUE(std::signbit(RoundHalfEven2(-0.001f)));
    EXPECT_TRUE(std::isnan(RoundHalfEven2(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(RoundHalfEven2(-std::numeric_limits<float>::infinity()),
              -std::numeric_limits<float>::infinity());
}

// Uses the fewest digits that still identify the float. 123456792 needs only eight, so its last
// place is filled with 0. Exponents start below 0.0001 and from 1e9 upwards, and have at least two
// digits.
TEST(FloatText, ShortestTextInDotNetLayout) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {36.0f, "36"},
        {-60.0f, "-60"},
        {0.01f, "0.01"},
        {2.5f, "2.5"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1e-7f, "1E-07"},
        {-1.5e-10f, "-1.5E-10"},
        {16777216.0f, "16777216"},
        {123456792.0f, "123456790"},
        {1e9f, "1E+09"},
        {1234567936.0f, "1.234568E+09"},
        {3.4028235e38f, "3.4028235E+38"},
        {1.4e-45f, "1E-45"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatText(c.value), c.text);
    }
}

TEST(FloatText, ReadsBackAsTheSameFloat) {
    // Bit patterns stepped across every exponent, subnormals included.
    for (uint32_t bits = 1; bits < 0x7F800000u; bits += 0x000F4243u) {
        for (const uint32_t sign : {0u, 0x80000000u}) {
            const float value = std::bit_cast<float>(bits | sign);
            const std::string text = FloatText(value);
            // Compares bits, not values, so that not even the last bit may differ.
            EXPECT_EQ(std::bit_cast<uint32_t>(std::strtof(text.c_str(), nullptr)), bits | sign)
                << text;
        }
    }
}

TEST(IntText, PlainDecimal) {
    EXPECT_EQ(IntText(0), "0");
    EXPECT_EQ(IntText(-42), "-42");
    EXPECT_EQ(IntText(INT64_MAX), "9223372036854775807");
    // The magnitude of this value does not fit in int64_t, so simply negating it before printing
    // would overflow.
    EXPECT_EQ(IntText(INT64_MIN), "-9223372036854775808");
}

TEST(CountText, PlainBelowTheCompactSizeThenOneDecimalAndASuffix) {
    struct Case {
        double value;
        const char* text;
    };
    // From 100000 the value is divided by its unit and cut to one decimal: 123456 / 1000 = 123.456
    // gives 123.4K. Cutting also keeps 999999 at 999.9K, where rounding would give 1000K. A
    // decimal of 0 is dropped, as in 1M.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {-42, "-42"},
        {12.345, "12.35"},  // a fraction keeps two decimals, as the experience always showed
        {-0.001, "0"},
        {99'999, "99999"},
        {-99'999, "-99999"},
        {100'000, "100K"},
        {123'456, "123.4K"},  // cut, never rounded up
        {999'999, "999.9K"},
        {1'000'000, "1M"},
        {12'345'678, "12.3M"},
        {99'999'999, "99.9M"},
        {1'200'000'000, "1.2B"},
        {2'147'483'647, "2.1B"},
        {-2'147'483'648.0, "-2.1B"},
        {4.61882e16, "46.1Qa"},
        {1e18, "1Qi"},
        {3.4028235e38, "340.2Ud"},  // the largest float, which saved values can hold
        {1e39, "999.9Ud+"},
        {-1e300, "-999.9Ud+"},
        {std::numeric_limits<double>::infinity(), "999.9Ud+"},
        {-std::numeric_limits<double>::infinity(), "-999.9Ud+"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountText(c.value), c.text) << c.value;
        EXPECT_EQ(CountText(c.value).find('E'), std::string::npos) << c.value;
        // The longest form is the negative capped one, -999.9Ud+, with 9 characters.
        EXPECT_LE(CountText(c.value).size(), 9u) << c.value;
    }
    // Integers take the same form; the extremes of 64 bits too.
    EXPECT_EQ(CountText(int64_t{99'999}), "99999");
    EXPECT_EQ(CountText(int64_t{100'000}), "100K");
    EXPECT_EQ(CountText(int64_t{INT32_MIN}), "-2.1B");
    // About 9.22e18 / 1e18, cut to 9.2.
    EXPECT_EQ(CountText(INT64_MAX), "9.2Qi");
    EXPECT_EQ(CountText(INT64_MIN), "-9.2Qi");
}

}  // namespace
}  // namespace kes
