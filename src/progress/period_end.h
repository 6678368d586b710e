// The stored end of a 24-hour period (a planet's production, the wait for the next daily
// reward) read against the device clock. Every period is written as now + 24 hours, so an end
// further ahead than that can only come from a clock that was ahead when it was written; left
// as it is, it would lock the player out for as long as the clock had been wrong.
#pragma once

#include <string_view>

#include "platform/core/clock.h"

namespace kes {

// The length of every period, in seconds.
inline constexpr int64_t kPeriodSeconds = 24 * 60 * 60;

struct PeriodEnd {
    DateTime end;
    // True when the stored end lay more than one period ahead and was brought back; the caller
    // writes `end` back so the correction is made (and logged) once.
    bool corrected = false;
};

// The end stored as `text`: now when empty or unreadable (the period counts as over), at most
// now + one period. `what` names the period in the log line of a correction.
PeriodEnd ReadPeriodEnd(std::string_view text, DateTime now, std::string_view what);

}  // namespace kes
