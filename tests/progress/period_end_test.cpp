// A stored period end is taken as it stands up to one period ahead, brought back beyond that
// (a clock that was ahead when it was written), and read as now when it cannot be read.
#include "progress/period_end.h"

#include <gtest/gtest.h>

#include "platform/core/date_time.h"
#include "support/log_capture.h"

namespace kes {
namespace {

TEST(PeriodEnd, HeldToOnePeriodAheadOfNow) {
    const DateTime now = *DateTime::FromCivil(2026, 12, 24, 12, 0, 0);
    struct Case {
        const char* stored;
        int64_t expectedFromNow;
        bool corrected;
    };
    const Case cases[] = {
        {"12/25/2026 12:00:00", kPeriodSeconds, false},       // written just now
        {"12/25/2026 12:00:01", kPeriodSeconds, true},        // one second too far
        {"12/26/2026 12:00:00", kPeriodSeconds, true},        // clock was two days ahead
        {"12/22/2026 12:00:00", -2 * kPeriodSeconds, false},  // clock was behind: long over
        {"12/24/2026 11:59:59", -1, false},
        {"", 0, false},
        {"not a date", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        test::LogCapture log(LogLevel::Warning);
        const PeriodEnd read = ReadPeriodEnd(c.stored, now, "the test period");
        EXPECT_EQ(read.end.SecondsSince(now), c.expectedFromNow);
        EXPECT_EQ(read.corrected, c.corrected);
        if (c.corrected) {
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find("the test period"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace kes
