// What the local game service knows of the game's account: the twenty achievements (name,
// description and, for those counted in steps, the steps to unlock) and the three
// leaderboards, each under its GPGSIds field name. On a phone this is the service's side.
//
// Step totals: the spending achievements count stars (50, 250, 1,000, 5,000); rounds started
// 10, 100, 1,000; planets found 5 and 25; enemy ships destroyed 25 and 250; the ship track's
// day counts 120 (each claim reports its day number, and 1 + 2 + ... + 15 = 120); ships built
// from parts 3. Stage scores, the first contact and the sphere unlock at once.
#pragma once

#include <span>
#include <string_view>

namespace kes {

struct AchievementEntry {
    std::string_view field;  // the GPGSIds field naming its identifier
    std::string_view name;
    std::string_view description;
    int totalSteps;  // 0: unlocked at once, not counted in steps
};

struct LeaderboardEntry {
    std::string_view field;
    std::string_view name;
    std::string_view description;
};

// In the order the achievements screen lists them.
std::span<const AchievementEntry> AchievementCatalogue();
// Best score, level, planets.
std::span<const LeaderboardEntry> LeaderboardCatalogue();

}  // namespace kes
