// Date-time and time-span text. Stored date-times are text in one fixed, region-independent
// form; the reader is lenient because older saves and hand-edited files vary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/clock.h"

namespace kes {

// "MM/dd/yyyy HH:mm:ss", e.g. "12/23/2026 01:35:52": the form every stored date-time uses.
std::string FormatDateTime(DateTime time);

// Reads FormatDateTime's form and common variants: surrounding spaces; one-digit month, day and
// time fields; ISO "2026-12-23T01:35:52" or "2026-12-23 01:35:52"; dotted "23.12.2026 01:35:52";
// a 12-hour time with AM/PM; seconds or the whole time left out (a date alone is midnight);
// a fraction of a second, which is dropped. Nothing for invalid dates, empty text or garbage.
std::optional<DateTime> ParseDateTime(std::string_view text);

// The stored date-time in `text`, or `now` when it is empty or unreadable (the game counts an
// absent or broken date-time as "now"). Unreadable non-empty text is logged.
DateTime ReadDateTimeOr(std::string_view text, DateTime now);

// "hh:mm:ss" of the part of the span within one day (whole days are dropped), e.g. 3725 ->
// "01:02:05". A negative span is shown as its absolute value.
std::string FormatTimeSpanHms(int64_t seconds);

}  // namespace kes
