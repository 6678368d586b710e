// The device's local wall clock. The game compares stored date-times with what the player's
// clock shows, so times are local civil seconds with no zone attached: a player who travels or
// changes the clock simply sees the clock move, and nothing here may fail because of it.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace kes {

// The fields of a DateTime, as shown on a calendar and a 24-hour clock.
struct CivilTime {
    int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;
};

// A local civil date-time to the second, years 1..9999, kept as seconds since
// 1970-01-01 00:00:00 on the local wall clock (the wall clock read as if it were UTC).
class DateTime {
public:
    // 1970-01-01 00:00:00.
    constexpr DateTime() = default;

    // Wraps local seconds; values outside years 1..9999 are clamped to Min()/Max().
    static DateTime FromLocalSeconds(int64_t seconds);
    // The date-time with these fields, or nothing when one is out of range (Feb 30, hour 24...).
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0);
    // 0001-01-01 00:00:00 and 9999-12-31 23:59:59.
    static DateTime Min();
    static DateTime Max();

    // Seconds since 1970-01-01 00:00:00 local.
    int64_t LocalSeconds() const { return seconds_; }
    // All fields at once; cheaper than the single accessors when several are needed.
    CivilTime Civil() const;
    int Year() const;
    int Month() const;   // 1..12
    int Day() const;     // 1..31
    int Hour() const;    // 0..23
    int Minute() const;  // 0..59
    int Second() const;  // 0..59
    // 0 = Sunday .. 6 = Saturday.
    int DayOfWeek() const;

    // This time moved by `seconds` (either sign), saturating at Min()/Max().
    DateTime AddSeconds(int64_t seconds) const;
    // Seconds from `earlier` to this time; negative when `earlier` is in fact later.
    int64_t SecondsSince(DateTime earlier) const { return seconds_ - earlier.seconds_; }

    friend auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    explicit constexpr DateTime(int64_t seconds) : seconds_(seconds) {}
    int64_t seconds_ = 0;
};

// Where the current local time comes from; game code asks a Clock, never the system.
class Clock {
public:
    virtual ~Clock() = default;
    // The current local date-time.
    virtual DateTime Now() const = 0;
};

// The device's clock in its current time zone, whole seconds (the fraction is dropped).
class SystemClock final : public Clock {
public:
    DateTime Now() const override;
};

// A clock that only moves when told to: tests and the scripted runner's "clock +S" line.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start = DateTime()) : now_(start) {}
    DateTime Now() const override { return now_; }
    // Jumps to `time`, backwards or forwards.
    void Set(DateTime time) { now_ = time; }
    // Moves by `seconds`; negative values turn the clock back.
    void Advance(int64_t seconds) { now_ = now_.AddSeconds(seconds); }

private:
    DateTime now_;
};

}  // namespace kes
