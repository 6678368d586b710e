/*
 * Checks the text forms of dates and time spans. Formatting has one fixed layout, while parsing
 * accepts several and gives an empty optional for the rest, so the tests go from accepted and
 * rejected lists to a round trip over the whole range. ReadDateTimeOr adds a fallback time, plus a
 * warning when text is present but unreadable.
 */
#include "platform/core/date_time.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace kes {
namespace {

DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return DateTime::FromCivil(year, month, day, hour, minute, second).value();
}

TEST(DateTimeText, FormatsMonthDayYearAnd24HourTime) {
    EXPECT_EQ(FormatDateTime(At(2026, 12, 23, 1, 35, 52)), "12/23/2026 01:35:52");
    EXPECT_EQ(FormatDateTime(At(2024, 2, 29, 23, 0, 9)), "02/29/2024 23:00:09");
    EXPECT_EQ(FormatDateTime(DateTime::Min()), "01/01/0001 00:00:00");
    EXPECT_EQ(FormatDateTime(DateTime::Max()), "12/31/9999 23:59:59");
}

TEST(DateTimeText, ReadsCommonVariants) {
    const DateTime expected = At(2026, 12, 23, 1, 35, 52);
    // Each of these names the same second. The fraction .999 is cut off, not rounded up to 53, and
    // the AM mark may follow with or without a space.
    const char* accepted[] = {
        "12/23/2026 01:35:52",   "  12/23/2026 01:35:52 \t", "12/23/2026 1:35:52",
        "2026-12-23T01:35:52",   "2026-12-23 01:35:52",      "2026-12-23T01:35:52.999",
        "12/23/2026 1:35:52 AM", "12/23/2026 01:35:52am",    "23.12.2026 01:35:52",
        "12/23/2026   01:35:52",
    };
    for (const char* text : accepted) {
        EXPECT_EQ(ParseDateTime(text), expected) << text;
    }

    struct Case {
        const char* text;
        DateTime expected;
    };
    // The separator picks the order: 1/2 is January 2 but 1.2 is February 1. A missing time is
    // midnight, 12 AM becomes hour 0, 12 PM stays 12, and 11 pm becomes 11 + 12 = 23.
    const Case cases[] = {
        {"12/23/2026", At(2026, 12, 23)},
        {"2026-12-23", At(2026, 12, 23)},
        {"1.2.2026 ", At(2026, 2, 1)},  // dotted is day first
        {"1/2/2026 7:05", At(2026, 1, 2, 7, 5)},
        {"1/2/2026 12:00:00 AM", At(2026, 1, 2, 0)},
        {"1/2/2026 12:30:00 PM", At(2026, 1, 2, 12, 30)},
        {"1/2/2026 11:59:59 pm", At(2026, 1, 2, 23, 59, 59)},
        {"02/29/2024 00:00:00", At(2024, 2, 29)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseDateTime(c.text), c.expected) << c.text;
    }
}

TEST(DateTimeText, RejectsInvalidDatesAndGarbage) {
    // Parsing does not guess: 13/01/2026 is not retried as day first, T is refused after a
    // month-first date, and an hour with AM or PM must lie in 1 to 12, which rules out both
    // 13:00:00 PM and 0:30 AM.
    const char* rejected[] = {
        "",
        "   ",
        "garbage",
        "02/30/2026 00:00:00",  // Feb 30
        "02/29/2025",           // not a leap year
        "13/01/2026",
        "12/23/2026 25:00:00",
        "12/23/2026 01:60:00",
        "12/23/2026 01:35:60",
        "12/23/2026 13:00:00 PM",
        "12/23/2026 0:30 AM",
        "12/23/26 01:35:52",  // two-digit year
        "12/23/20266",
        "123/23/2026",
        "12/23-2026",
        "2026-12-23T",
        "2026-12-23T01",
        "12/23/2026 01:35:52 XM",
        "12/23/2026 01:35:52 junk",
        "12/23/2026T01:35:52",
        "12/23/202601:35:52",
        "12/23/2026 01:35:52Z",
        "0000-01-01",
        "-1/01/2026",
        "12/23/2026 01:35:52.",
    };
    for (const char* text : rejected) {
        EXPECT_FALSE(ParseDateTime(text).has_value()) << text;
    }
}

TEST(DateTimeText, NeverReadsPastTheView) {
    // Every prefix lives in a heap block of exactly its size, so the address sanitizer flags
    // any read beyond the view; digits after the view must not change the result either.
    const std::string full = "12/23/2026 11:35:52 PM7";
    // The loop stops one short of the full text, so the longest prefix, 22 characters, ends at PM
    // and leaves out the 7. Only that prefix has its result checked; the shorter ones just
    // exercise the reads.
    for (size_t size = 0; size < full.size(); ++size) {
        auto block = std::make_unique<char[]>(size == 0 ? 1 : size);
        std::memcpy(block.get(), full.data(), size);
        const std::optional<DateTime> parsed = ParseDateTime(std::string_view(block.get(), size));
        if (size == full.size() - 1) {
            EXPECT_EQ(parsed, At(2026, 12, 23, 23, 35, 52));
        }
    }
    EXPECT_EQ(ParseDateTime(std::string_view("12/23/20269", 10)), At(2026, 12, 23));
}

TEST(DateTimeText, EveryFormattedTimeReadsBackExactly) {
    std::vector<DateTime> times = {DateTime::Min(), DateTime::Max(),
                                   DateTime(),      At(2024, 2, 29, 23, 59, 59),
                                   At(2000, 2, 29), At(1999, 12, 31, 23, 59, 59),
                                   At(2100, 3, 1)};
    // A spread over the whole range with an odd step so that every field varies.
    const int64_t first = DateTime::Min().LocalSeconds();
    const int64_t span = DateTime::Max().LocalSeconds() - first;
    for (int64_t i = 0; i <= 5000; ++i) {
        // Dividing first keeps the product within span. At i = 5000 the extra 7919 per step takes
        // the sum 39592401 seconds past Max, where FromLocalSeconds clamps, so the last entry
        // repeats Max.
        times.push_back(DateTime::FromLocalSeconds(first + span / 5000 * i + i * 7919));
    }
    for (const DateTime time : times) {
        const std::string text = FormatDateTime(time);
        EXPECT_EQ(ParseDateTime(text), time) << text;
    }
}

TEST(DateTimeText, UnreadableOrEmptyReadsAsNow) {
    std::vector<std::string> warnings;
    // The lambda refers to the local warnings, so the old sink must be back before this test
    // returns.
    const LogSink previous =
        SetLogSink([&](LogLevel, std::string_view m) { warnings.emplace_back(m); });
    const DateTime now = At(2026, 5, 5, 5, 5, 5);
    EXPECT_EQ(ReadDateTimeOr("01/02/2026 03:04:05", now), At(2026, 1, 2, 3, 4, 5));
    EXPECT_EQ(ReadDateTimeOr("", now), now);
    EXPECT_EQ(ReadDateTimeOr("  ", now), now);
    EXPECT_EQ(warnings.size(), 0u);  // absent is normal, not worth a warning
    EXPECT_EQ(ReadDateTimeOr("02/30/2026", now), now);
    EXPECT_EQ(warnings.size(), 1u);
    SetLogSink(previous);
}

TEST(TimeSpanText, ShowsHoursOfTheDayMinutesAndSeconds) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // Days and sign are both dropped: 86400 + 3600 shows as one hour, and -3725 as 1 h 2 min 5 s.
    // The magnitude of INT64_MIN does not fit in int64_t, so plain negation cannot produce it.
    const Case cases[] = {
        {0, "00:00:00"},         {59, "00:00:59"},        {3725, "01:02:05"},
        {86399, "23:59:59"},     {86400, "00:00:00"},     {86400 + 3600, "01:00:00"},
        {-3725, "01:02:05"},     {INT64_MIN, "15:30:08"},  // 9223372036854775808 s, no overflow
        {INT64_MAX, "15:30:07"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatTimeSpanHms(c.seconds), c.text) << c.seconds;
    }
}

}  // namespace
}  // namespace kes
