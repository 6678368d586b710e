// Weeks of the device clock: a player lives with the real game, playing short rounds, tapping
// and upgrading planets, claiming daily rewards, visiting the shop's daily page, moving the
// clock forward and back on any screen and now and then killing the game, while a watcher
// checks the meta economy's invariants after every frame (days_watcher.h lists them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "faults/days_player.h"
#include "faults/days_watcher.h"
#include "faults/player_device.h"
#include "platform/core/clock.h"
#include "progress/saved_keys.h"
#include "support/first_launch.h"

namespace kes {
namespace {

using Size = test::RunSize;

Size DaysSize() {
    return test::ScaledRunSize({5, 10.0}, {3, 4.0});
}

// A returning player: stars to spend, nine planets found (more than the screen shows at once),
// some producing, and twelve days of the daily track behind, its first two ships given.
void Returning(Store& store) {
    store.SetInt("StarterPack", 1);
    Set(store, keys::pocetDni, 12);
    Set(store, keys::odmeny, 2);
    Set(store, keys::PocetDailyLodi, 2);
    for (int k = 1; k <= 2; ++k) store.SetInt(keys::DailyShip(k), 1);
    Set(store, keys::stars, 3000);
    constexpr int kPlanets = 9;
    for (int n = 1; n <= kPlanets; ++n) {
        const std::string name = "U" + std::to_string(400 + 37 * n) + "F-" + std::to_string(n);
        store.SetString(keys::PlanetName(n), name);
        store.SetInt(keys::PlanetLook(n), n % 7);
        store.SetInt(keys::PlanetLevel(name), n % 4);
        if (n % 4 != 0)
            store.SetString(keys::PlanetProduction(name),
                            "01/0" + std::to_string(n % 3 + 1) + "/2027 18:00:00");
    }
    Set(store, keys::PocetPlanet, kPlanets);
}

void Add(test::DaysActions& sum, const test::DaysActions& a) {
    sum.rounds += a.rounds;
    sum.roundsCut += a.roundsCut;
    sum.dailyOpens += a.dailyOpens;
    sum.dailyDue += a.dailyDue;
    sum.planetTaps += a.planetTaps;
    sum.collections += a.collections;
    sum.dialogs += a.dialogs;
    sum.upgrades += a.upgrades;
    sum.refusals += a.refusals;
    sum.crossCloses += a.crossCloses;
    sum.backCloses += a.backCloses;
    sum.shopDailyPages += a.shopDailyPages;
    sum.drags += a.drags;
    sum.carelessTaps += a.carelessTaps;
    sum.clockForward += a.clockForward;
    sum.clockBack += a.clockBack;
    sum.clockMovesOnSideScreen += a.clockMovesOnSideScreen;
    sum.relaunches += a.relaunches;
    sum.wrongOutcomes += a.wrongOutcomes;
    if (sum.firstWrong.empty()) sum.firstWrong = a.firstWrong;
}

void Report(const Size& size, const test::DaysSeen& seen, const test::DaysActions& a, int stuck) {
    std::printf(
        "[ days ] %d seeds, %.1f game minutes, %.1f device days: %d rounds (%d cut), %d planets "
        "found; %d daily opens (%d due), %d claims, %d ships, %d special rewards; %d planet taps "
        "(%d collections, %d dialogs), %d upgrades, %d refusals, %d list drags, %d careless taps; "
        "%d cross and %d back closes; %d shop daily pages; clock %d forward, %d back (%d on a side "
        "screen); %d relaunches, %d "
        "stuck; %d invariant failures, %d wrong outcomes\n",
        size.seeds, seen.gameSeconds / 60, static_cast<double>(seen.deviceSeconds) / 86400.0,
        a.rounds, a.roundsCut, seen.planetsFound, a.dailyOpens, a.dailyDue, seen.claims, seen.ships,
        seen.specialRewards, a.planetTaps, a.collections, a.dialogs, a.upgrades, a.refusals,
        a.drags, a.carelessTaps, a.crossCloses, a.backCloses, a.shopDailyPages, a.clockForward,
        a.clockBack, a.clockMovesOnSideScreen, a.relaunches, stuck, seen.FailureCount(),
        a.wrongOutcomes);
    for (const auto& [what, n] : seen.failures) std::printf("  %5d x %s\n", n, what.c_str());
    for (const std::string& line : seen.firstFailures) std::printf("  %s\n", line.c_str());
    if (!a.firstWrong.empty()) std::printf("  first wrong outcome: %s\n", a.firstWrong.c_str());
    std::fflush(stdout);
}

TEST(Days, WeeksOfTheClockKeepEveryInvariant) {
    const Size size = DaysSize();
    test::DaysSeen seen;
    test::DaysActions actions;
    int stuck = 0;
    for (int seed = 1; seed <= size.seeds; ++seed) {
        test::PlayerDevice d(static_cast<uint64_t>(seed), *DateTime::FromCivil(2027, 1, 1, 12));
        test::PastFirstLaunch(d.store);
        d.store.SetInt("Tu", 1);
        // Odd seeds start as a new player (the starter pack comes after the first round).
        if (seed % 2 == 0) Returning(d.store);
        const DateTime start = d.clock.Now();
        test::DaysPlayer player(static_cast<uint64_t>(seed) * 104729u + 3u);
        test::DaysWatcher watcher(static_cast<uint64_t>(seed), seen);
        d.Launch();
        watcher.Reset(d.store, d.clock.Now());
        const double dt = d.driver->FrameTime();
        const int frames = static_cast<int>(size.minutes * 60 / dt);
        int relaunches = 0;
        for (int f = 0; f < frames; ++f) {
            const bool kill = player.Act(*d.scene, d.game, d.store, d.clock, dt);
            if (kill || player.Stuck()) {
                // As a player would, kill the game and start it again on the same device.
                stuck += player.Stuck();
                ++relaunches;
                d.Launch();
                player.Reset();
                watcher.Reset(d.store, d.clock.Now());
                continue;
            }
            d.driver->Step();
            watcher.Frame(*d.scene, d.game, d.store, d.clock.Now(), dt, player.ClockMoved());
        }
        seen.deviceSeconds += d.clock.Now().SecondsSince(start);
        test::DaysActions a = player.Actions();
        a.relaunches = relaunches;
        Add(actions, a);
    }
    Report(size, seen, actions, stuck);
    RecordProperty("claims", seen.claims);
    RecordProperty("failures", seen.FailureCount());

    EXPECT_EQ(seen.FailureCount(), 0);
    EXPECT_EQ(actions.wrongOutcomes, 0);
    EXPECT_EQ(stuck, 0);
    // The run lived what it is meant to live (a scaled-down look lives less).
    if (size.scale >= 1) {
        EXPECT_GE(seen.deviceSeconds / 86400 / size.seeds, 14);
        EXPECT_GT(seen.claims, 0);
        EXPECT_GT(actions.collections, 0);
        EXPECT_GT(actions.upgrades, 0);
        EXPECT_GT(actions.refusals, 0);
        EXPECT_GT(actions.clockBack, 0);
        EXPECT_GT(actions.relaunches, 0);
    }
}

}  // namespace
}  // namespace kes
