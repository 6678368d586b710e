// The game service's identifiers: three leaderboards and twenty achievements, each an
// 18-character identifier that the service assigns to the game's account. They are supplied
// with the build (config/services.json, read by services/service_config.h, whose Ids() gives the
// build's); the field names are the names the configuration and the code use for them.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kes {

struct GPGSIds {
    std::string leaderboard_high_score;
    std::string leaderboard_level;
    std::string leaderboard_planets;

    std::string achievement_reach_stage_20;
    std::string achievement_reach_stage_40;
    std::string achievement_reach_stage_80;
    std::string achievement_reach_stage_120;
    std::string achievement_reach_stage_420;
    std::string achievement_spend_50_coins;
    std::string achievement_spend_250_coins;
    std::string achievement_spend_1000_coins;
    std::string achievement_spend_5000_coins;
    std::string achievement_engineer;
    std::string achievement_gamer;
    std::string achievement_explorer;
    std::string achievement_emperor;
    std::string achievement_destroyer;
    std::string achievement_space_cleaner;
    std::string achievement_first_contact;
    std::string achievement_beginner;
    std::string achievement_advanced;
    std::string achievement_master;
    std::string achievement_sphere;

    // One row per identifier: its name and where it is kept.
    struct Field {
        std::string_view name;
        std::string GPGSIds::*member;
    };
    static constexpr size_t kCount = 23;
    static const std::array<Field, kCount>& Fields();

    // Every field set to its own name: unique, and refused by a real service as unknown.
    static GPGSIds Names();
    // The identifier of the named field, or nullptr for a name that is none of them.
    const std::string* Find(std::string_view name) const;
};

}  // namespace kes
