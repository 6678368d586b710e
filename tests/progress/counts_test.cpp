// Count arithmetic holds a count within 0 .. INT32_MAX whatever the amount, at both ends.
#include "progress/counts.h"

#include <gtest/gtest.h>

#include <limits>

namespace kes {
namespace {

// Runs AddCount and SubCount over one table of counts and amounts, negative amounts included, and
// expects results held to 0..kMax.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(Counts, AddAndSubtractSaturateAtBothEnds) {
    struct Case {
        int32_t count, amount, added, subtracted;
    };
    // The kMin rows matter because its negation does not fit in 32 bits: kMax + kMin is -1, held
    // to 0, and 0 - kMin is one above kMax, held to kMax.
    const Case cases[] = {
        {10, 3, 13, 7},
        {kMax, 1, kMax, kMax - 1},
        {kMax - 1, 3, kMax, kMax - 4},
        {kMax, kMax, kMax, 0},
        {kMax, kMin, 0, kMax},
        {0, kMin, 0, kMax},
        {5, -100, 0, 105},
        {0, 0, 0, 0},
        {kMax, -100, kMax - 100, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " and " << c.amount);
        EXPECT_EQ(AddCount(c.count, c.amount), c.added);
        EXPECT_EQ(SubCount(c.count, c.amount), c.subtracted);
    }
}

}  // namespace
}  // namespace kes
