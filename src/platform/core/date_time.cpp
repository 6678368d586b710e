/*
 * Turns date-times into text and back, and formats time spans. ParseDateTime puts one Reader over
 * the text and hands it by reference to ReadDate and then ReadTime, so each picks up where the
 * other stopped. The Reader's position only moves forward: a failed step is not rewound, and its
 * empty result ends the whole parse. These readers check digit counts and separators, while the
 * assembled fields go to DateTime::FromCivil as they were read.
 */
#include "platform/core/date_time.h"

#include "platform/core/log.h"

namespace kes {
namespace {

// Digits come out lowest first, so they are buffered and written back in reverse. The value must
// not be negative. `width` is a minimum: 7 at width 2 gives "07", while 12345 at width 4 keeps its
// five digits.
void AppendPadded(std::string& out, int64_t value, int width) {
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && count < 20);
    for (int i = count; i < width; ++i) out += '0';
    while (count > 0) out += digits[--count];
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Reads the text strictly front to back; every look goes through a bounds check, so a view that
// is not NUL-terminated is never read past its end.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    bool Next(char c) const { return !AtEnd() && text_[pos_] == c; }
    bool Eat(char c) {
        if (!Next(c)) return false;
        ++pos_;
        return true;
    }
    // Only the text is folded to lower case, so the argument must already be lower case.
    bool EatLower(char lower) {
        if (AtEnd() || Lower(text_[pos_]) != lower) return false;
        ++pos_;
        return true;
    }
    size_t SkipSpaces() {
        const size_t start = pos_;
        while (!AtEnd() && IsSpace(text_[pos_])) ++pos_;
        return pos_ - start;
    }
    // A number of minDigits..maxDigits digits; `digits` receives how many were read.
    std::optional<int> Number(size_t minDigits, size_t maxDigits, size_t* digits = nullptr) {
        const size_t start = pos_;
        int value = 0;
        while (!AtEnd() && IsDigit(text_[pos_]) && pos_ - start < maxDigits) {
            value = value * 10 + (text_[pos_] - '0');
            ++pos_;
        }
        const size_t count = pos_ - start;
        // A longer run of digits is not this field with extra digits; it is garbage.
        if (count < minDigits || (!AtEnd() && IsDigit(text_[pos_]))) return {};
        if (digits) *digits = count;
        return value;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

struct Date {
    int year = 0, month = 0, day = 0;
    // Set for the year-first form; only then may a 'T' introduce the time.
    bool iso = false;
};

std::optional<Date> ReadDate(Reader& in) {
    size_t digits = 0;
    const std::optional<int> first = in.Number(1, 4, &digits);
    if (!first) return {};
    Date date;
    // The digit count decides, not the value, so "0026-01-02" still counts as year first.
    if (digits == 4 && in.Eat('-')) {
        date.iso = true;
        date.year = *first;
        const auto month = in.Number(1, 2);
        if (!month || !in.Eat('-')) return {};
        const auto day = in.Number(1, 2);
        if (!day) return {};
        date.month = *month;
        date.day = *day;
        return date;
    }
    // A three- or four-digit first number without a dash cannot be a month or day, so "2026/12/23"
    // is rejected.
    if (digits > 2) return {};
    char separator = 0;
    if (in.Eat('/')) {
        separator = '/';
    } else if (in.Eat('.')) {
        separator = '.';
    } else {
        return {};
    }
    const auto second = in.Number(1, 2);
    // The same separator must come twice; "12/23.2026" is refused.
    if (!second || !in.Eat(separator)) return {};
    const auto year = in.Number(4, 4);
    if (!year) return {};
    date.year = *year;
    // Slashes are month first (the stored form); dots are the European day first.
    date.month = separator == '/' ? *first : *second;
    date.day = separator == '/' ? *second : *first;
    return date;
}

struct Time {
    int hour = 0, minute = 0, second = 0;
};

std::optional<Time> ReadTime(Reader& in) {
    Time time;
    const auto hour = in.Number(1, 2);
    if (!hour || !in.Eat(':')) return {};
    const auto minute = in.Number(1, 2);
    if (!minute) return {};
    time.hour = *hour;
    time.minute = *minute;
    if (in.Eat(':')) {
        const auto second = in.Number(1, 2);
        if (!second) return {};
        time.second = *second;
        if (in.Eat('.')) {
            // Read only to move past it; a point with no digits after it, or with more than nine,
            // fails the whole time.
            const auto fraction = in.Number(1, 9);
            if (!fraction) return {};
        }
    }
    in.SkipSpaces();
    bool pm = false;
    if (in.EatLower('a')) {
        if (!in.EatLower('m')) return {};
    } else if (in.EatLower('p')) {
        if (!in.EatLower('m')) return {};
        pm = true;
    } else {
        return time;  // a 24-hour time
    }
    // With AM or PM the hour must be on a 12-hour clock, so "0:30 AM" and "13:00 PM" fail.
    if (time.hour < 1 || time.hour > 12) return {};
    // The modulo turns 12 into 0 before the PM offset: 12 AM gives 0, 12 PM gives 12 and 1 PM
    // gives 13.
    time.hour = time.hour % 12 + (pm ? 12 : 0);
    return time;
}

}  // namespace

std::string FormatDateTime(DateTime time) {
    const CivilTime c = time.Civil();
    std::string out;
    out.reserve(19);
    AppendPadded(out, c.month, 2);
    out += '/';
    AppendPadded(out, c.day, 2);
    out += '/';
    AppendPadded(out, c.year, 4);
    out += ' ';
    AppendPadded(out, c.hour, 2);
    out += ':';
    AppendPadded(out, c.minute, 2);
    out += ':';
    AppendPadded(out, c.second, 2);
    return out;
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    Reader in(text);
    in.SkipSpaces();
    const std::optional<Date> date = ReadDate(in);
    if (!date) return {};
    Time time;
    const bool timeMarker = date->iso && (in.Eat('T') || in.Eat('t'));
    const size_t spaces = timeMarker ? 0 : in.SkipSpaces();
    // After a 'T' a time is required. After spaces it is optional, so a date with trailing spaces
    // stays at midnight.
    if (timeMarker || (spaces > 0 && !in.AtEnd())) {
        const std::optional<Time> read = ReadTime(in);
        if (!read) return {};
        time = *read;
        in.SkipSpaces();
    }
    // Leftover text makes the whole input invalid, as in "12/23/2026x".
    if (!in.AtEnd()) return {};
    return DateTime::FromCivil(date->year, date->month, date->day, time.hour, time.minute,
                               time.second);
}

DateTime ReadDateTimeOr(std::string_view text, DateTime now) {
    if (const std::optional<DateTime> time = ParseDateTime(text)) return *time;
    bool blank = true;
    // Empty text leaves `blank` true, so it yields `now` without a warning, just like text of
    // spaces alone.
    for (char c : text) blank = blank && IsSpace(c);
    // Capped so that a corrupt save cannot flood the log.
    if (!blank) LogWarning("unreadable date-time \"", text.substr(0, 40), "\", using now");
    return now;
}

std::string FormatTimeSpanHms(int64_t seconds) {
    // Negated in unsigned arithmetic so that the most negative span does not overflow.
    const uint64_t span =
        seconds < 0 ? uint64_t{0} - static_cast<uint64_t>(seconds) : static_cast<uint64_t>(seconds);
    std::string out;
    out.reserve(8);
    // The modulo drops whole days: 90061 seconds, a day plus 3661, gives "01:01:01".
    AppendPadded(out, static_cast<int64_t>(span / 3600 % 24), 2);
    out += ':';
    AppendPadded(out, static_cast<int64_t>(span / 60 % 60), 2);
    out += ':';
    AppendPadded(out, static_cast<int64_t>(span % 60), 2);
    return out;
}

}  // namespace kes
