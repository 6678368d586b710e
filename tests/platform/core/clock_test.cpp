#include "platform/core/clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

namespace kes {
namespace {

// An impossible date is recorded as a failure without stopping the test; the caller carries on
// with a default DateTime.
DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    const std::optional<DateTime> time =
        DateTime::FromCivil(year, month, day, hour, minute, second);
    EXPECT_TRUE(time.has_value()) << year << "-" << month << "-" << day;
    return time.value_or(DateTime());
}

TEST(DateTime, CivilFieldsRoundTripThroughLocalSeconds) {
    struct Case {
        int year, month, day, hour, minute, second;
        // Counted from 1970-01-01 00:00:00 on the civil fields alone, with no zone applied.
        int64_t seconds;
        int dayOfWeek;
    };
    const Case cases[] = {
        {1970, 1, 1, 0, 0, 0, 0, 4},            // Thursday
        {1969, 12, 31, 23, 59, 59, -1, 3},      // floor, not truncation, before 1970
        {2000, 2, 29, 12, 0, 0, 951825600, 2},  // leap day of a century leap year
        {2026, 12, 23, 1, 35, 52, 1797989752, 3},
        {2038, 1, 19, 3, 14, 8, 2147483648, 2},       // past 32-bit time_t
        {1, 1, 1, 0, 0, 0, -62135596800, 1},          // the first representable second
        {9999, 12, 31, 23, 59, 59, 253402300799, 5},  // the last
    };
    for (const Case& c : cases) {
        const DateTime time = At(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(time.LocalSeconds(), c.seconds) << c.year;
        const DateTime back = DateTime::FromLocalSeconds(c.seconds);
        EXPECT_EQ(back.Year(), c.year);
        EXPECT_EQ(back.Month(), c.month);
        EXPECT_EQ(back.Day(), c.day);
        EXPECT_EQ(back.Hour(), c.hour);
        EXPECT_EQ(back.Minute(), c.minute);
        EXPECT_EQ(back.Second(), c.second);
        EXPECT_EQ(back.DayOfWeek(), c.dayOfWeek) << c.year;
    }
}

TEST(DateTime, RejectsImpossibleFields) {
    struct Case {
        int year, month, day, hour, minute, second;
    };
    // 1900 divides by 100 but not by 400, so it has no February 29. Hour 24 and second 60 are
    // refused rather than carried into the next day or minute.
    const Case cases[] = {
        {2026, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2026, 4, 31, 0, 0, 0},
        {2026, 13, 1, 0, 0, 0}, {2026, 0, 1, 0, 0, 0},  {2026, 1, 0, 0, 0, 0},
        {2026, 1, 1, 24, 0, 0}, {2026, 1, 1, 0, 60, 0}, {2026, 1, 1, 0, 0, 60},
        {2026, 1, 1, -1, 0, 0}, {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(DateTime::FromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second))
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":"
            << c.second;
    }
}

TEST(DateTime, ArithmeticCrossesBoundariesAndSaturates) {
    const DateTime newYearsEve = At(2026, 12, 31, 23, 59, 59);
    EXPECT_EQ(newYearsEve.AddSeconds(1), At(2027, 1, 1));
    EXPECT_EQ(At(2028, 3, 1).AddSeconds(-1), At(2028, 2, 29, 23, 59, 59));
    EXPECT_EQ(At(2027, 1, 1).SecondsSince(newYearsEve), 1);
    EXPECT_EQ(newYearsEve.SecondsSince(At(2027, 1, 1)), -1);
    EXPECT_LT(newYearsEve, At(2027, 1, 1));

    // A wildly wrong clock or save value clamps to the limits instead of overflowing.
    EXPECT_EQ(DateTime::Max().AddSeconds(INT64_MAX), DateTime::Max());
    EXPECT_EQ(DateTime::Min().AddSeconds(INT64_MIN), DateTime::Min());
    EXPECT_EQ(DateTime::FromLocalSeconds(INT64_MAX), DateTime::Max());
    EXPECT_EQ(DateTime::FromLocalSeconds(INT64_MIN), DateTime::Min());
    // The widest gap, -315537897599 seconds, is far beyond 32 bits, so the difference must stay in
    // int64_t.
    EXPECT_EQ(DateTime::Min().SecondsSince(DateTime::Max()),
              DateTime::Min().LocalSeconds() - DateTime::Max().LocalSeconds());
}

TEST(ManualClock, SetsAndAdvancesBothWays) {
    ManualClock clock(At(2026, 6, 1, 12));
    clock.Advance(90);
    EXPECT_EQ(clock.Now(), At(2026, 6, 1, 12, 1, 30));
    clock.Advance(-86400);  // the player turns the device clock back a day
    EXPECT_EQ(clock.Now(), At(2026, 5, 31, 12, 1, 30));
    clock.Set(At(2030, 1, 1));
    EXPECT_EQ(clock.Now(), At(2030, 1, 1));
    clock.Advance(INT64_MAX);
    EXPECT_EQ(clock.Now(), DateTime::Max());
}

// Restores the process's time zone however the test ends.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The value is copied because the setenv call below may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv("TZ")) saved_ = old;
        // Kept apart from saved_, since an unset TZ and an empty one mean different things to the
        // C library. It must be read before setenv creates the variable.
        hadZone_ = std::getenv("TZ") != nullptr;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (hadZone_) {
            setenv("TZ", saved_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::string saved_;
    bool hadZone_ = false;
};

TEST(SystemClock, ReadsTheLocalWallClock) {
    // POSIX zone strings need no zone database: "<+05>-5" is five hours east of UTC.
    const SystemClock clock;
    for (const auto& [zone, offset] : {std::pair{"UTC0", 0}, std::pair{"<+05>-5", 5 * 3600},
                                       std::pair{"<-0330>3:30", -(3 * 3600 + 1800)}}) {
        ScopedTimeZone scoped(zone);
        const int64_t before = std::time(nullptr);
        const int64_t local = clock.Now().LocalSeconds();
        const int64_t after = std::time(nullptr);
        EXPECT_GE(local - offset, before) << zone;
        // time() reads the kernel's coarse clock, which can lag the precise one by a tick:
        // just past a second's turn the clock may already read the next second.
        EXPECT_LE(local - offset, after + 1) << zone;
    }
}

}  // namespace
}  // namespace kes
