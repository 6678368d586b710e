// The study's report: DIR/report.html and its PLplot charts as PNG beside it (cumulative stars
// earned with each purchase marked; level against days for each play pattern; balances over
// the days; score and round-length distributions by skill).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "sim/player_log.h"

namespace kes::sim {

// False with `error` set when a chart or the page cannot be written.
bool WriteReport(const std::filesystem::path& dir, const std::vector<PlayerLog>& logs,
                 const std::string& title, std::string& error);

}  // namespace kes::sim
