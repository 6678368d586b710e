// Real play, long: a bot plays the real game for many game minutes over many seeds, with live
// hazards, real shots that miss, crashes, continues, second chances, warp starts and EMPs, and
// a watcher checks the invariants after every frame (play_watcher.h lists them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "faults/play_watcher.h"
#include "faults/player_device.h"
#include "platform/core/clock.h"
#include "sim/play_bot.h"
#include "support/first_launch.h"

namespace kes {
namespace {

using Size = test::RunSize;

Size PlaySize() {
    return test::ScaledRunSize({12, 8.0}, {6, 5.0});
}

void Add(sim::BotActions& sum, const sim::BotActions& a) {
    sum.taps += a.taps;
    sum.wellTimed += a.wellTimed;
    sum.continues += a.continues;
    sum.warpPresses += a.warpPresses;
    sum.empPresses += a.empPresses;
    sum.backKeys += a.backKeys;
    sum.quickBacks += a.quickBacks;
    sum.menuReturns += a.menuReturns;
    sum.plays += a.plays;
    sum.menuContinues += a.menuContinues;
}

void Report(const Size& size, const test::Seen& seen, const sim::BotActions& a) {
    std::printf(
        "[ real play ] %d seeds, %.1f game minutes: %d rounds, %d crashes, %d continues pressed "
        "(%d resumes, %d second chances), %d fights (%d won), %d misses, %d EMPs, %d warp starts, "
        "%d planets, %d coin bonuses (%d in a fight's place); %d taps (%d well timed), %d back "
        "keys (%d before the game-over screen), %d menu returns; best %d; entities %zu at start, "
        "peak %zu; %d restarts; %d invariant failures\n",
        size.seeds, seen.gameSeconds / 60, seen.rounds, seen.crashes, a.continues, seen.resumes,
        seen.secondChances, seen.fights, seen.fightsWon, seen.misses, seen.emps, seen.warps,
        seen.planets, seen.bonuses, seen.bonusFights, a.taps, a.wellTimed, a.backKeys, a.quickBacks,
        a.menuReturns, seen.bestScore, seen.baseEntities, seen.peakEntities, seen.relaunches,
        seen.FailureCount());
    for (const auto& [what, n] : seen.failures) std::printf("  %5d x %s\n", n, what.c_str());
    for (const std::string& line : seen.firstFailures) std::printf("  %s\n", line.c_str());
    std::fflush(stdout);
}

TEST(RealPlay, LongPlayKeepsEveryInvariant) {
    const Size size = PlaySize();
    test::Seen seen;
    sim::BotActions actions;
    for (int seed = 1; seed <= size.seeds; ++seed) {
        test::PlayerDevice t(static_cast<uint64_t>(seed));
        // Odd seeds start as a first launch (the tutorial round, then the starter pack); even
        // seeds as a returning player with robots, EMPs and warp starts bought.
        if (seed % 2 == 0) {
            test::PastFirstLaunch(t.store);
            t.store.SetInt("Tu", 1);
            t.store.SetInt("StarterPack", 1);
            t.store.SetInt("PocetRobotu", 2000);
            t.store.SetInt("PocetEMP", 30);
            t.store.SetInt("PocetWarpu", 30);
        }
        sim::PlayBot bot(static_cast<uint64_t>(seed) * 7919u + 17u);
        test::PlayWatcher watcher(static_cast<uint64_t>(seed), seen);
        t.Launch();
        watcher.Reset(*t.scene);
        const int frames = static_cast<int>(size.minutes * 60 / t.driver->FrameTime());
        for (int f = 0; f < frames; ++f) {
            bot.Act(*t.scene, t.game, t.store);
            t.driver->Step();
            watcher.Frame(*t.scene, t.game, t.store, t.driver->FrameTime());
            if (watcher.Stuck()) {
                // As a player would, kill the game and start it again.
                ++seen.relaunches;
                t.Launch();
                bot.Reset();
                watcher.Reset(*t.scene);
            }
        }
        Add(actions, bot.Actions());
    }
    Report(size, seen, actions);
    RecordProperty("game_minutes", static_cast<int>(seen.gameSeconds / 60));
    RecordProperty("crashes", seen.crashes);
    RecordProperty("fights", seen.fights);
    RecordProperty("misses", seen.misses);
    RecordProperty("failures", seen.FailureCount());

    EXPECT_EQ(seen.FailureCount(), 0);
    // The run played what it is meant to play (a scaled-down look plays less).
    EXPECT_GE(seen.gameSeconds, 20 * 60 * std::min(1.0, size.scale));
    EXPECT_GT(seen.crashes, 0);
    EXPECT_GT(actions.continues, 0);
    EXPECT_GT(seen.secondChances, 0);
    EXPECT_GT(seen.fights, 0);
    EXPECT_GT(seen.misses, 0);
    EXPECT_GT(seen.emps, 0);
    EXPECT_GT(seen.warps, 0);
}

}  // namespace
}  // namespace kes
