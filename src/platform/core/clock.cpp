/*
 * Converts between a single count of local seconds and calendar fields, using the std::chrono
 * calendar as if local time were UTC. Each DateTime made here lies between kMinSeconds and
 * kMaxSeconds: raw counts and sums saturate, while impossible fields are refused. AddSeconds
 * relies on that range for its overflow checks. SystemClock::Now reads the system time, lets the C
 * library apply the time zone and packs the resulting fields into the same count.
 */
#include "platform/core/clock.h"

#include <chrono>
#include <ctime>

#include "platform/core/log.h"

namespace kes {
namespace {

namespace chr = std::chrono;

constexpr int64_t kSecondsPerDay = 86400;

// Limits are computed from the calendar so that they cannot drift from the conversions below.
constexpr int64_t SecondsOf(chr::year_month_day date) {
    // Callers with fields from outside check date.ok() before coming here.
    return chr::sys_days(date).time_since_epoch().count() * kSecondsPerDay;
}
constexpr int64_t kMinSeconds = SecondsOf(chr::year(1) / 1 / 1);
// The last day's midnight plus 86399 seconds, so 23:59:59 is still included.
constexpr int64_t kMaxSeconds = SecondsOf(chr::year(9999) / 12 / 31) + kSecondsPerDay - 1;

// Floor division keeps times before 1970 on the right day (-1 s is 1969-12-31 23:59:59).
int64_t DaysOf(int64_t seconds) {
    int64_t days = seconds / kSecondsPerDay;
    // Integer division truncates towards zero: -1 gives day 0 with remainder -1, corrected to day
    // -1. Exactly -86400 has no remainder and stays at -1.
    if (seconds % kSecondsPerDay < 0) --days;
    return days;
}

}  // namespace

DateTime DateTime::FromLocalSeconds(int64_t seconds) {
    if (seconds < kMinSeconds) return DateTime(kMinSeconds);
    if (seconds > kMaxSeconds) return DateTime(kMaxSeconds);
    return DateTime(seconds);
}

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute,
                                            int second) {
    // Checked as plain ints first, because chrono months and days hold only small values and a
    // large int might not survive the conversion.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return {};
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return {};
    const chr::year_month_day date{chr::year(year), chr::month(static_cast<unsigned>(month)),
                                   chr::day(static_cast<unsigned>(day))};
    // Catches days the month lacks, such as April 31 or February 29 outside a leap year.
    if (!date.ok()) return {};
    return DateTime(SecondsOf(date) + hour * int64_t{3600} + minute * 60 + second);
}

DateTime DateTime::Min() {
    return DateTime(kMinSeconds);
}
DateTime DateTime::Max() {
    return DateTime(kMaxSeconds);
}

CivilTime DateTime::Civil() const {
    const int64_t days = DaysOf(seconds_);
    // In 0..86399 even before 1970, because DaysOf rounds down: for -1 this is -1 + 86400 = 86399,
    // read below as 23:59:59.
    const int64_t inDay = seconds_ - days * kSecondsPerDay;
    const chr::year_month_day date{chr::sys_days(chr::days(days))};
    CivilTime civil;
    civil.year = static_cast<int>(date.year());
    civil.month = static_cast<int>(static_cast<unsigned>(date.month()));
    civil.day = static_cast<int>(static_cast<unsigned>(date.day()));
    civil.hour = static_cast<int>(inDay / 3600);
    civil.minute = static_cast<int>(inDay / 60 % 60);
    civil.second = static_cast<int>(inDay % 60);
    return civil;
}

int DateTime::Year() const {
    return Civil().year;
}
int DateTime::Month() const {
    return Civil().month;
}
int DateTime::Day() const {
    return Civil().day;
}
int DateTime::Hour() const {
    return Civil().hour;
}
int DateTime::Minute() const {
    return Civil().minute;
}
int DateTime::Second() const {
    return Civil().second;
}

int DateTime::DayOfWeek() const {
    // Needs the floored day as well, or times before 1970 would land on the following weekday. Day
    // 0 is a Thursday and gives 4.
    const chr::weekday weekday{chr::sys_days(chr::days(DaysOf(seconds_)))};
    return static_cast<int>(weekday.c_encoding());
}

DateTime DateTime::AddSeconds(int64_t seconds) const {
    // Both operands stay far inside int64 only while `seconds` is sane; a wild value from a
    // broken clock or save must saturate instead of overflowing.
    if (seconds > kMaxSeconds - seconds_) return Max();
    if (seconds < kMinSeconds - seconds_) return Min();
    return DateTime(seconds_ + seconds);
}

DateTime SystemClock::Now() const {
    const std::time_t now = chr::system_clock::to_time_t(chr::system_clock::now());
    std::tm local{};
    // Fills the caller's own struct, unlike localtime with its shared buffer.
    if (localtime_r(&now, &local) == nullptr) {
        LogWarning("local time unavailable, using UTC");
        return DateTime::FromLocalSeconds(static_cast<int64_t>(now));
    }
    // tm_year counts from 1900 and tm_mon from 0. Daylight saving is already applied to these
    // fields, so results can step back an hour when it ends.
    const chr::year_month_day date{chr::year(local.tm_year + 1900),
                                   chr::month(static_cast<unsigned>(local.tm_mon + 1)),
                                   chr::day(static_cast<unsigned>(local.tm_mday))};
    if (!date.ok()) {
        LogWarning("local time out of range, using UTC");
        return DateTime::FromLocalSeconds(static_cast<int64_t>(now));
    }
    // Summed rather than validated: a leap second (tm_sec 60) just reads as the next second.
    const int64_t seconds =
        SecondsOf(date) + local.tm_hour * int64_t{3600} + local.tm_min * 60 + local.tm_sec;
    // Passes through the clamp, so a device clock set beyond year 9999 reads as Max().
    return DateTime::FromLocalSeconds(seconds);
}

}  // namespace kes
