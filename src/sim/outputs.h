// The study's tables: players.csv (a row per player and day), time_to.csv (how long each goal
// took the players who reached it) and findings.txt (walls and floods, with where they happen).
#pragma once

#include <string>
#include <vector>

#include "sim/player_log.h"

namespace kes::sim {

struct GoalStats {
    std::string goal;
    double reachedShare = 0;
    bool any = false;  // the medians below are meaningful
    double medianRounds = 0, p10Rounds = 0, p90Rounds = 0, medianPlayHours = 0, medianDay = 0;
};

// Every goal a study measures, in the order of time_to.csv.
std::vector<std::string> Goals();
// The value at share p (0..1) of sorted values, nearest rank; 0 for none.
double Percentile(std::vector<double> values, double p);
// v written with `places` decimals, as the tables and the report write numbers.
std::string Fixed(double v, int places);
std::vector<GoalStats> TimeTo(const std::vector<PlayerLog>& logs);

// The texts of the three files; `title` opens findings.txt.
std::string PlayersCsv(const std::vector<PlayerLog>& logs);
std::string TimeToCsv(const std::vector<PlayerLog>& logs);
std::string Findings(const std::vector<PlayerLog>& logs, const std::string& title);

}  // namespace kes::sim
