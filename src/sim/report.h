// The study's report: DIR/report.html and its PLplot charts as PNG beside it (cumulative stars
// earned with each purchase marked; level against days for each play pattern; balances over
// the days; score and round-length distributions by skill).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "sim/player_log.h"

namespace kes::sim {

// A study as the report shows it: its players and what to call it.
struct StudyResult {
    std::string name;  // "default table", or the compared table's file
    std::vector<PlayerLog> logs;
};

// The page and its charts for one study, or for the same players on two tables (the second's
// curves dashed beside the first's). False with `error` set when a chart or the page cannot be
// written.
bool WriteReport(const std::filesystem::path& dir, const std::vector<StudyResult>& studies,
                 const std::string& title, std::string& error);

}  // namespace kes::sim
