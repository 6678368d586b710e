// The game's economy in one table: every price, reward, production rate and chance, the daily
// track and the experience curve. The table is config/economy.json, compiled into the
// executable as text; the game reads it once before its scene is made, or reads another one
// (`kestrilo --economy FILE`, the balance simulator) in its place. Components read their numbers
// from Economy() and keep none of their own.
//
// Reading never fails. A value that is missing, of the wrong kind or outside its range is one
// problem, named by its JSON pointer ("/shop/ships/stars/prices/2"); it is logged in one line and
// that value keeps its default (the compiled-in table's), while the rest of the text still
// applies. A key the table does not know is a problem too (a misspelt key would otherwise change
// nothing in silence), and so is a text that is not a JSON object (then every value is the
// default).
//
// Every price is a number under a key named "price" or the elements of an array named "prices",
// so a tool can scale all prices by walking the JSON.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kes {

struct EconomyTable {
    // The laboratory's two upgrades: the step from level L to L + 1 costs stars[L], aurus[L] and
    // antimon[L] together; level L gives effect[L] (stars per star collected, or the
    // experience multiplier).
    static constexpr int kUpgradeSteps = 4;
    struct Upgrade {
        std::array<int, kUpgradeSteps> stars{}, aurus{}, antimon{};
        std::array<int, kUpgradeSteps + 1> effect{};
    };
    // A power-up's price in the two rare currencies.
    struct PowerUpPrice {
        int aurus = 0, antimon = 0;
    };
    struct Laboratory {
        Upgrade starBoost, xpBoost;
        PowerUpPrice emp, warp, robot;
    } laboratory;

    // The materializer: a run's price, the weights of the first draw's outcomes and of the
    // jackpot's second draw (each outcome's chance is its weight over the sum), and what the
    // star, aurus and antimon outcomes pay.
    struct Materializer {
        int price = 0;
        // In the draw's order: nothing, jackpot, part 3, part 2, part 1, antimon, aurus, small
        // stars, stars, big stars, EMP, robot, warp.
        static constexpr int kOutcomes = 13;
        std::array<int, kOutcomes> weights{};
        // Jackpot stars, aurus, antimon, then nothing.
        std::array<int, 4> jackpotWeights{};
        int smallStars = 0, stars = 0, bigStars = 0;
        int jackpotStars = 0, jackpotAurus = 0, jackpotAntimon = 0;
    } materializer;

    // The shop: ships 1 to 8 for stars, and the parts that complete the three built ships.
    struct Shop {
        std::array<int, 8> prices{};
        std::array<int, 3> parts{};
    } shop;

    // Planets: a level from L to L + 1 costs upgradePrice x (L + 1); a level produces xpPerHour
    // up to xpCapPerDay in a period; a stage finds a planet one in firstOneIn while the player has
    // none, one in laterOneIn after.
    struct Planets {
        int upgradePrice = 0;
        int xpPerHour = 0, xpCapPerDay = 0;
        int firstOneIn = 0, laterOneIn = 0;
    } planets;

    // Daily rewards: the stars of the strip's five slots while the ship track runs, the stars of
    // the last slot once it is complete, and the track's days (1 to 15, rising) that give the
    // three daily ships.
    struct Daily {
        std::array<int, 5> slotStars{};
        int lastRewardStars = 0;
        std::array<int, 3> shipDays{};
    } daily;

    // Experience: leaving level L takes firstLevel + perLevel L + growth L (L - 1) / 2 in all;
    // every levelsPerRank levels make a rank; bonus is the fixed gain of a bonus event.
    struct Experience {
        int firstLevel = 0, perLevel = 0, growth = 0, levelsPerRank = 0, bonus = 0;
    } experience;

    // A rewarded video's stars; the starter pack; the robots a continue costs (the first, and
    // how many more each further one in a round); the second chance's and an enemy ship's star
    // drop's odds (one in N).
    int videoStars = 0;
    struct StarterPack {
        int stars = 0, warps = 0, robots = 0, emps = 0;
    } starterPack;
    int continueRobots = 0, continueRobotsMore = 0;
    int secondChanceOneIn = 0;
    int enemyStarDropOneIn = 0;
};

// The table the game plays with: the calling thread's own (UseEconomyOnThisThread), else the
// process's, the compiled-in one until one of the Use functions below replaced it.
const EconomyTable& Economy();

// The text of config/economy.json as the build compiled it in (the default table).
std::string_view DefaultEconomyText();

// Reads a table's text over the defaults; each problem is logged and listed (one line each).
EconomyTable ParseEconomy(std::string_view json, std::vector<std::string>& problems);

// The game plays with this table from now on; call before a game scene is made (the scene's
// components read it as they start). Returns the problems found (empty: all of it applied).
// A file that cannot be read is one problem, and the defaults are used.
std::vector<std::string> UseEconomyText(std::string_view json);
std::vector<std::string> UseEconomyFile(const std::filesystem::path& file);
// Back to the compiled-in table.
void UseDefaultEconomy();

// Scenes on the calling thread play with `table` (read with ParseEconomy, kept alive by the
// caller) instead of the process's, so players of two tables can play side by side on their own
// threads; nullptr goes back to the process's table. Set it before the thread makes a scene.
void UseEconomyOnThisThread(const EconomyTable* table);

}  // namespace kes
