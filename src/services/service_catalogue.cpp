/*
 * Holds the achievement and leaderboard tables as compile-time constants and hands them out as
 * read-only spans. An entry's position is its identity: the screens use the same index for the
 * catalogue, the service's state and the row, so reordering entries means reordering the scene's
 * rows as well.
 */
#include "services/service_catalogue.h"

#include <array>

namespace kes {
namespace {

// The array size is fixed at 20: a further entry does not compile, while a removed one would leave
// an empty entry at the end unless the size is lowered too. The last number must agree with the
// amount the description promises, where it names one. The Dyson Sphere text quotes eight other
// display names from this table, so renaming one of those means editing that text too.
constexpr std::array<AchievementEntry, 20> kAchievements = {{
    {"achievement_reach_stage_20", "Lift-off", "Reach stage 20 in one round.", 0},
    {"achievement_reach_stage_40", "Climber", "Reach stage 40 in one round.", 0},
    {"achievement_reach_stage_80", "High Flyer", "Reach stage 80 in one round.", 0},
    {"achievement_reach_stage_120", "Stratosphere", "Reach stage 120 in one round.", 0},
    {"achievement_reach_stage_420", "Beyond the Stars", "Reach stage 420 in one round.", 0},
    {"achievement_spend_50_coins", "Pocket Money", "Spend 50 stars.", 50},
    {"achievement_spend_250_coins", "Big Spender", "Spend 250 stars.", 250},
    {"achievement_spend_1000_coins", "Star Trader", "Spend 1,000 stars.", 1000},
    {"achievement_spend_5000_coins", "Star Tycoon", "Spend 5,000 stars.", 5000},
    {"achievement_beginner", "Beginner", "Start 10 rounds.", 10},
    {"achievement_advanced", "Advanced", "Start 100 rounds.", 100},
    {"achievement_master", "Master", "Start 1,000 rounds.", 1000},
    {"achievement_first_contact", "First Contact", "Meet your first enemy ship.", 0},
    {"achievement_destroyer", "Destroyer", "Destroy 25 enemy ships.", 25},
    {"achievement_space_cleaner", "Space Cleaner", "Destroy 250 enemy ships.", 250},
    {"achievement_explorer", "Explorer", "Discover 5 planets.", 5},
    {"achievement_emperor", "Emperor", "Discover 25 planets.", 25},
    {"achievement_gamer", "Faithful Pilot", "Claim every day of the 15-day ship track.", 120},
    {"achievement_engineer", "Engineer", "Build all three ships from their parts.", 3},
    {"achievement_sphere", "Dyson Sphere",
     "Unlock Beyond the Stars, Star Tycoon, Advanced, Master, First Contact, Destroyer, "
     "Explorer and Emperor.",
     0},
}};

// The same index rule holds here: entry 0 describes the score shown on card 0.
constexpr std::array<LeaderboardEntry, 3> kLeaderboards = {{
    {"leaderboard_high_score", "Best score", "Stages reached in one round"},
    {"leaderboard_level", "Level", "Pilot level from experience"},
    {"leaderboard_planets", "Planets", "Planets discovered"},
}};

}  // namespace

// The span views static storage, so it copies nothing and stays valid for the whole run.
std::span<const AchievementEntry> AchievementCatalogue() {
    return kAchievements;
}

std::span<const LeaderboardEntry> LeaderboardCatalogue() {
    return kLeaderboards;
}

}  // namespace kes
