// What one simulated player did and met, day by day: the rows of players.csv, each round's
// score and length, the goals reached, every purchase with the stars earned so far, and the
// stretches with nothing to buy. A worker process writes it as lines of text for the study to
// read back, so a study's files never depend on which worker played whom.
#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "sim/profile.h"

namespace kes::sim {

inline constexpr int kShips = 8;  // the ships sold for stars (the first is owned from the start)

struct DayRow {
    int day = 0;
    int level = 0, rank = 0;
    double xp = 0;
    int stars = 0, aurus = 0, antimon = 0;
    int labCoin = 0, labXp = 0;       // laboratory steps bought
    std::array<int, kShips> ships{};  // 1 once ship k + 1 is bought
    int planetUpgrades = 0, materializer = 0, videos = 0, dailyShips = 0, builtShips = 0;
    int rounds = 0;
    double playSeconds = 0;
    long long starsEarned = 0;
};

struct RoundRow {
    int score = 0;
    double seconds = 0;
};

// A moment in the player's life: when a goal was reached or a purchase made.
struct Moment {
    std::string what;
    int rounds = 0;
    double playSeconds = 0;
    int day = 0;
    long long starsEarned = 0;
};

// At least two hours of play with nothing affordable: from the purchase before to the one after.
struct Wall {
    double fromSeconds = 0, toSeconds = 0;
    int day = 0;                // the day it starts
    std::string after, before;  // "start" and "end_of_study" at the ends
};

struct PlayerLog {
    int index = 0;
    Profile profile;
    std::vector<DayRow> days;
    std::vector<RoundRow> rounds;
    std::vector<Moment> goals;
    std::vector<Moment> purchases;  // the laboratory's steps and the ships, the main purchases
    std::vector<Wall> walls;
    long long videoStars = 0, roundStars = 0;
    double videoSeconds = 0, roundSeconds = 0;
};

void WriteLog(std::ostream& out, const PlayerLog& log);
// Nothing when the text is not a whole log.
std::optional<PlayerLog> ReadLog(std::istream& in);

}  // namespace kes::sim
