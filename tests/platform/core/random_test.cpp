/*
 * Pins the random streams and the rules for turning bits into ranges: integers exclude the upper
 * bound, floats may reach it. SeededRandom must repeat exactly for a given seed, and degenerate
 * ranges have fixed answers. ScriptedRandom answers from queues filled in advance and records the
 * ranges it is asked for; misuse ends the process, which the death tests observe in a child.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/log.h"
#include "support/scripted_random.h"

namespace kes {
namespace {

TEST(SeededRandom, StreamIsPinned) {
    // A seeded run must replay identically everywhere, so the stream itself is pinned.
    SeededRandom random(42);
    std::vector<uint32_t> bits;
    for (int i = 0; i < 4; ++i) bits.push_back(random.NextBits());
    EXPECT_EQ(bits, (std::vector<uint32_t>{0xFFB96E1Cu, 0xA3FA3404u, 0xD93478F7u, 0xBDFC1488u}));
    // Comes after the four draws above, so 15 also pins how Range turns the stream into an
    // integer.
    EXPECT_EQ(random.Range(0, 100), 15);

    random.Seed(42);
    EXPECT_EQ(random.NextBits(), bits[0]);
    SeededRandom other(43);
    EXPECT_NE(other.NextBits(), bits[0]);
}

TEST(SeededRandom, IntegersStayInRangeAndAreEven) {
    SeededRandom random(7);
    std::array<int, 6> counts{};
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i) {
        const int value = random.Range(-3, 3);
        // These must be ASSERTs, because a value outside [-3, 3) would index past counts.
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 3);
        const int slot = value + 3;
        ++counts[static_cast<size_t>(slot)];
    }
    for (int count : counts) {
        EXPECT_NEAR(count, kDraws / 6, kDraws / 60);  // within 10% for a fixed seed
    }
    for (int i = 0; i < 1000; ++i) {
        // The width, 4294967295, does not fit in int, so the range cannot be computed as a plain
        // int difference.
        const int wide = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

TEST(SeededRandom, EmptyAndDegenerateRanges) {
    SeededRandom random(1);
    SeededRandom untouched(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    // A reversed integer range counts as empty and gives its first argument, while the reversed
    // float range below is drawn from as if swapped.
    EXPECT_EQ(random.Range(5, -5), 5);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(random.NextBits(), untouched.NextBits());  // nothing was drawn

    for (int i = 0; i < 1000; ++i) {
        const float swapped = random.Range(1.0f, -1.0f);
        EXPECT_GE(swapped, -1.0f);
        EXPECT_LE(swapped, 1.0f);
    }
    int warnings = 0;
    const LogSink previous = SetLogSink([&](LogLevel, std::string_view) { ++warnings; });
    // A NaN end yields the other end and two infinite ends yield 0, so no non-finite value gets
    // out.
    EXPECT_EQ(random.Range(std::numeric_limits<float>::quiet_NaN(), 3.0f), 3.0f);
    EXPECT_EQ(random.Range(-std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::infinity()),
              0.0f);
    SetLogSink(previous);
    EXPECT_EQ(warnings, 2);
}

TEST(SeededRandom, FloatMappingReachesBothEnds) {
    struct Case {
        float lo, hi;
    };
    // The last pair is 6.8e38 wide, more than a float can hold, so forming hi - lo in float would
    // give infinity.
    const Case cases[] = {
        {0.0f, 1.0f}, {-5.0f, 5.0f}, {0.1f, 0.7f}, {1e-30f, 3e38f}, {-3.4e38f, 3.4e38f}};
    for (const Case& c : cases) {
        EXPECT_EQ(MapBitsToRange(0u, c.lo, c.hi), c.lo);
        EXPECT_EQ(MapBitsToRange(0xFFFFFFFFu, c.lo, c.hi), c.hi);
        EXPECT_EQ(MapBitsToRange(0x000000FFu, c.lo, c.hi), c.lo);  // low bits are not used
        const float middle = MapBitsToRange(0x80000000u, c.lo, c.hi);
        EXPECT_GT(middle, c.lo);
        EXPECT_LT(middle, c.hi);
    }
}

TEST(ScriptedRandom, ReturnsQueuedValuesAndRecordsRanges) {
    ScriptedRandom random;
    random.PushInts({3, 0});
    random.PushFloats({0.25f});
    EXPECT_EQ(random.Range(0, 10), 3);
    EXPECT_EQ(random.Range(4, 4), 4);  // empty: answered without the queue
    // Takes the 0 still queued, since the empty range before it used nothing.
    EXPECT_EQ(random.Range(-1, 1), 0);
    EXPECT_EQ(random.Range(0.0f, 1.0f), 0.25f);
    EXPECT_TRUE(random.WasAsked(0, 10));
    EXPECT_TRUE(random.WasAsked(4, 4));
    EXPECT_FALSE(random.WasAsked(0, 9));
    EXPECT_TRUE(random.WasAsked(0.0f, 1.0f));
    EXPECT_EQ(random.IntRanges().size(), 3u);
    EXPECT_EQ(random.IntsLeft(), 0u);

    // From here an empty queue no longer stops the program; values come from a seeded stream.
    random.FallBackToSeed(9);
    const int drawn = random.Range(0, 3);
    EXPECT_GE(drawn, 0);
    EXPECT_LT(drawn, 3);
}

TEST(ScriptedRandomDeathTest, StopsOnAnEmptyQueueOrAnImpossibleValue) {
    ScriptedRandom random;
    // The pattern is a regular expression, hence the escaped parentheses.
    EXPECT_DEATH(random.Range(0, 10), "ran out of ints at Range\\(0, 10\\)");
    EXPECT_DEATH(random.Range(0.0f, 2.0f), "ran out of floats");
    random.PushInts({10});
    EXPECT_DEATH(random.Range(0, 10), "value 10 is outside Range\\(0, 10\\)");
}

}  // namespace
}  // namespace kes
