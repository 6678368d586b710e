// The balance workbench end to end: small studies played through the real game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "progress/economy.h"
#include "progress/saved_keys.h"
#include "sim/outputs.h"
#include "sim/player_log.h"
#include "sim/sim_player.h"
#include "sim/study.h"
#include "support/temp_dir.h"

namespace kes {
namespace {

using sim::PlayerLog;

sim::Profile P(const char* text) {
    return *sim::ParseProfile(text, sim::Profile{});
}

std::string Files(const std::vector<PlayerLog>& logs) {
    return sim::PlayersCsv(logs) + sim::TimeToCsv(logs) + sim::Findings(logs, "study");
}

std::vector<PlayerLog> Study(const std::string& dir, int workers) {
    sim::StudyOptions o;
    o.players = 4;
    o.days = 2;
    o.seed = 7;
    o.workers = workers;
    o.profiles = {P("average:lab:video:1x3"), P("good:ships:novideo:2x2"),
                  P("blind:random:video:1x2")};
    o.workDir = dir;
    std::vector<PlayerLog> logs;
    std::string error;
    EXPECT_TRUE(sim::RunStudy(o, logs, error)) << error;
    return logs;
}

TEST(Simulator, TheSameStudyGivesTheSameFilesTwiceAndOnAnyNumberOfWorkers) {
    test::TempDir dir;
    const std::vector<PlayerLog> one = Study((dir.path() / "a").string(), 1);
    ASSERT_EQ(one.size(), 4u);
    const std::string first = Files(one);
    EXPECT_EQ(Files(Study((dir.path() / "b").string(), 4)), first);
    EXPECT_EQ(Files(Study((dir.path() / "c").string(), 4)), first);
    // The players played: rounds, days and a different life each.
    for (const PlayerLog& log : one) {
        EXPECT_EQ(log.days.size(), 2u);
        EXPECT_EQ(log.days.back().rounds, 2 * log.profile.sessions * log.profile.rounds);
        EXPECT_GT(log.days.back().starsEarned, 0);
    }
    EXPECT_NE(one[0].days.back().starsEarned, one[3].days.back().starsEarned);
    // The tables have the columns they promise.
    const std::string players = sim::PlayersCsv(one);
    for (const char* column :
         {"player", "day", "level", "rank", "experience", "stars", "aurus", "antimon", "lab_coin",
          "lab_xp", "ship_1", "ship_8", "rounds", "play_hours"})
        EXPECT_NE(players.substr(0, players.find('\n')).find(column), std::string::npos) << column;
    const std::string timeTo = sim::TimeToCsv(one);
    EXPECT_EQ(
        timeTo.substr(0, timeTo.find('\n')),
        "goal,reached_share,median_rounds,p10_rounds,p90_rounds,median_play_hours,median_day");
    EXPECT_EQ(std::count(timeTo.begin(), timeTo.end(), '\n'),
              static_cast<long>(sim::Goals().size()) + 1);
}

// A returning player with riches to spend buys everything at once, only by pressing the
// laboratory's and the shop's buttons, and the findings call it a flood.
TEST(Simulator, PurchasesHappenOnlyThroughTheScreensAndARichPlayerFloods) {
    sim::SimPlayer player(0, P("average:lab:novideo:1x2"), 11);
    Store& saved = player.SavedGame();
    Set(saved, keys::stars, 100000);
    Set(saved, keys::AurusPocet, 1000);
    Set(saved, keys::AntimonPocet, 1000);
    struct Counts {
        int coin, xp, ships;
    } was{0, 0, 0};
    std::vector<std::string> wrong;
    int labBuys = 0, shipBuys = 0;
    player.Watch([&](const Store& s, const std::string& press) {
        const Counts now{Get(s, keys::LevelCoinUpgradu), Get(s, keys::LevelXPUpgradu),
                         Get(s, keys::PocetKoupenych)};
        if (now.coin != was.coin) {
            ++labBuys;
            if (press != "Vyzkum.CoinUpgrade") wrong.push_back("coin step after '" + press + "'");
        }
        if (now.xp != was.xp) {
            ++labBuys;
            if (press != "Vyzkum.XPUpgrade") wrong.push_back("xp step after '" + press + "'");
        }
        if (now.ships != was.ships) {
            ++shipBuys;
            if (press.rfind("Shop.Koupit(", 0) != 0) wrong.push_back("ship after '" + press + "'");
        }
        was = now;
    });
    const PlayerLog log = player.Play(1);
    EXPECT_TRUE(wrong.empty()) << wrong.front();
    EXPECT_EQ(labBuys, 8);
    EXPECT_EQ(shipBuys, sim::kShips);
    EXPECT_EQ(log.purchases.size(), 8u + sim::kShips);
    EXPECT_NE(sim::Findings({log}, "rich").find("flood from lab_coin_1"), std::string::npos)
        << sim::Findings({log}, "rich");
}

// Every price of the default table set to one value: 0 (all free) or the most a price may be
// (a million, more than anyone earns in days).
std::string PricesSetTo(int value) {
    nlohmann::json table = nlohmann::json::parse(DefaultEconomyText());
    std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& j) {
        if (!j.is_object()) return;
        for (auto& [key, v] : j.items()) {
            if (key == "price" && v.is_number())
                v = value;
            else if (key == "prices" && v.is_array())
                for (auto& p : v) p = value;
            else
                walk(v);
        }
    };
    walk(table);
    return table.dump();
}

// A table that makes everything free floods at once; one that makes everything unaffordable
// walls from the start (the player plays a little over two hours in three days).
TEST(Simulator, AFreeTableFloodsAndAnUnaffordableOneWalls) {
    struct Case {
        int price;
        const char* profile;
        int days;
        const char* finding;
    } cases[] = {
        {0, "average:lab:novideo:1x2", 1, "flood from lab_coin_1"},
        {1000000, "expert:ships:novideo:1x150", 3, "wall after start, before end_of_study"}};
    for (const Case& c : cases) {
#if defined(__SANITIZE_ADDRESS__)
        // Two hours of play take minutes in the sanitizer build; the free table's hour does not.
        if (c.price > 0) continue;
#endif
        UseEconomyText(PricesSetTo(c.price));
        sim::SimPlayer player(0, P(c.profile), 5);
        const PlayerLog log = player.Play(c.days);
        UseDefaultEconomy();
        const std::string findings = sim::Findings({log}, "table");
        EXPECT_NE(findings.find(c.finding), std::string::npos) << c.price << "\n" << findings;
    }
}

// Walls and floods as the findings read them from players' lives.
TEST(Simulator, FindingsNameWallsAndFloodsWithWhereTheyHappen) {
    PlayerLog walled;
    walled.profile = P("blind:ships");
    walled.purchases = {{"ship_1", 10, 600, 1, 300}, {"ship_2", 400, 5 * 3600.0, 9, 900}};
    walled.walls = {{600, 5 * 3600.0, 1, "ship_1", "ship_2"}};
    PlayerLog flooded;
    flooded.profile = P("expert:lab");
    for (int k = 0; k < 5; ++k)
        flooded.purchases.push_back({"ship_" + std::to_string(k + 1), k, 1000.0 + 800 * k, 2, 0});
    PlayerLog calm;
    for (int k = 0; k < 5; ++k)
        calm.purchases.push_back({"ship_" + std::to_string(k + 1), k, 1000.0 + 1000 * k, 2, 0});
    const std::string f = sim::Findings({walled, flooded, calm}, "t");
    EXPECT_NE(f.find("wall after ship_1, before ship_2: 1 players"), std::string::npos) << f;
    EXPECT_NE(f.find("flood from ship_1: 1 players (33 %), median 5 purchases"), std::string::npos)
        << f;
    EXPECT_EQ(sim::Findings({calm}, "t").find("flood "), std::string::npos);
    EXPECT_NE(sim::Findings({calm}, "t").find("none"), std::string::npos);
}

TEST(Simulator, APlayersLogReadsBackAsWritten) {
    PlayerLog log;
    log.index = 3;
    log.profile = P("good:random:video:2x5");
    log.days.push_back({});
    log.days[0].playSeconds = 1.0 / 3;
    log.rounds = {{5, 12.25}};
    log.goals = {{"level_5", 3, 99.5, 2, 40}};
    log.walls = {{1, 8000, 3, "start", ""}};
    std::stringstream text;
    sim::WriteLog(text, log);
    const std::optional<PlayerLog> back = sim::ReadLog(text);
    ASSERT_TRUE(back);
    std::stringstream again;
    sim::WriteLog(again, *back);
    EXPECT_EQ(again.str(), text.str());
    std::stringstream cut(text.str().substr(0, text.str().size() / 2));
    EXPECT_FALSE(sim::ReadLog(cut));
}

}  // namespace
}  // namespace kes
