/*
 * Checks a saved end time against the current time and hands back one at most a period ahead.
 */
#include "progress/period_end.h"

#include "platform/core/date_time.h"
#include "platform/core/log.h"

namespace kes {

PeriodEnd ReadPeriodEnd(std::string_view text, DateTime now, std::string_view what) {
    const DateTime stored = ReadDateTimeOr(text, now);
    const DateTime latest = now.AddSeconds(kPeriodSeconds);
    // An end exactly 24 hours ahead passes unchanged, and so does one already past.
    if (stored <= latest) return {stored, false};
    LogWarning(what, " ends at ", FormatDateTime(stored), ", more than a day after the clock's ",
               FormatDateTime(now), "; the clock was ahead when it was set, ending it at ",
               FormatDateTime(latest));
    return {latest, true};
}

}  // namespace kes
