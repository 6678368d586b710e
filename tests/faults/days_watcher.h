// Watches a player who lives with the game over weeks of the device clock and checks after
// every frame what must hold for the meta economy whatever the player and the clock do: no
// count (stars, experience, levels) negative or non-finite; the daily track's day and slot in
// range, the daily ships counted once each; no stored period end more than a day ahead of the
// clock once the game has looked at it; every planet card's "x / cap" within 0..72 L and what the
// store's period end owes; the menu's planets alert on exactly while a producing planet's period is
// over (the manager looks once a second); the planet count equal to the planets named; a daily
// claim's stars saved in the frame that saves its due time; the menu's daily button reading "Daily
// Reward" exactly while one is due, else the wait of at most a day. It also counts the claims it
// saw.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/clock.h"

namespace kes {

class Scene;
class Store;
struct GameScene;

namespace test {

// What the watcher saw, summed over every game it watched.
struct DaysSeen {
    double gameSeconds = 0;
    int64_t deviceSeconds = 0;  // how far the device clock went forward in all, net
    int claims = 0, ships = 0, specialRewards = 0, planetsFound = 0, alertsOn = 0;
    std::map<std::string, int> failures;  // by invariant
    std::vector<std::string> firstFailures;
    int FailureCount() const;
};

class DaysWatcher {
public:
    // The manager works out the menu's alert once a second, and a producing planet's end that
    // a clock set back left too far ahead is brought back by that same look.
    static constexpr double kScanLag = 1.1;

    DaysWatcher(uint64_t seed, DaysSeen& seen) : seed_(seed), seen_(seen) {}

    // Starts over on a freshly launched game (the store is the one the last game left).
    void Reset(const Store& store, DateTime now);
    // Checks the frame that has just run; `clockMoved` when the clock moved before it.
    void Frame(Scene& scene, const GameScene& game, const Store& store, DateTime now,
               double frameTime, bool clockMoved);

private:
    void Counts(const Store& store);
    void Daily(const GameScene& game, const Store& store, DateTime now);
    void Planets(Scene& scene, const GameScene& game, const Store& store, DateTime now,
                 double frameTime);
    void Fail(const std::string& what, const std::string& detail);

    uint64_t seed_;
    DaysSeen& seen_;
    double time_ = 0;
    bool clockMoved_ = false;
    std::string lastDat_;
    int lastStars_ = 0, lastDays_ = 0, lastSlot_ = 0, lastShips_ = 0, lastPlanets_ = 0;
    int lastLevel_ = 0;
    float lastXp_ = 0;
    double alertWrongFor_ = 0, endAheadFor_ = 0;
    int cardApartFrames_ = 0;
};

}  // namespace test
}  // namespace kes
