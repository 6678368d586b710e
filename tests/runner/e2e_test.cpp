// Whole rounds of the real game driven by scripts, as a player would play them, checked by
// what they leave in the saved game. The seeds are fixed, so each script meets the same course
// every time; a change of the course's tuning that changes what a script meets shows up here as
// a press that finds no control. Presses and taps are touches, so nothing here can press a
// control that a player could not reach.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/world/game_scene.h"
#include "progress/saved_keys.h"
#include "support/first_launch.h"
#include "support/runner_session.h"

namespace kes {
namespace {

RunResult Play(test::Session& run, const std::string& script) {
    return run.Play(test::kPastFirstLaunch + script, [](Scene& scene) { BuildGameScene(scene); });
}

TEST(EndToEnd, FirstRoundEverIsTheTutorialAndScoresOnePoint) {
    test::Session run;
    const RunResult result = Play(run,
                                  "wait 0.5\n"
                                  "press UI.StartGame\n"
                                  "wait 0.6\n"
                                  "tap\n"
                                  "wait 1.2\n");
    ASSERT_EQ(result.exitCode, 0) << run.err.str();
    EXPECT_EQ(Get(run.store, keys::Tu), 1);
    EXPECT_EQ(Get(run.store, keys::bestScore), 1);
    EXPECT_EQ(Get(run.store, keys::bestLeaderboard), 1);
}

TEST(EndToEnd, NothingUnderTheQuitDialogCanBePressed) {
    // The back key in the menu opens the quit dialog; its backdrop takes every touch around it.
    test::Session run;
    const RunResult covered = Play(run,
                                   "set Tu int 1\n"
                                   "wait 0.5\n"
                                   "back\n"
                                   "wait 0.5\n"
                                   "press UI.StartGame\n"
                                   "wait 0.6\n"
                                   "tap\n"
                                   "wait 1.2\n");
    EXPECT_EQ(covered.exitCode, 2);
    EXPECT_THAT(run.err.str(), ::testing::HasSubstr("script line 8 \"press UI.StartGame\": the "
                                                    "control 'Screens/MainMenu/Play'"));
    EXPECT_THAT(run.err.str(), ::testing::HasSubstr("is covered by 'Screens/ExitDialog'"));
    EXPECT_EQ(Get(run.store, keys::bestScore), 0);

    // Closed with its own control, the menu is the player's again.
    test::Session closed;
    const RunResult played = Play(closed,
                                  "set Tu int 1\n"
                                  "wait 0.5\n"
                                  "back\n"
                                  "wait 0.5\n"
                                  "press UI.ZavritQuitDialog\n"
                                  "wait 0.5\n"
                                  "press UI.StartGame\n"
                                  "wait 0.6\n"
                                  "tap\n"
                                  "wait 1.2\n");
    ASSERT_EQ(played.exitCode, 0) << closed.err.str();
    EXPECT_EQ(Get(closed.store, keys::bestScore), 1);
}

TEST(EndToEnd, RoundWithACrashAndARobotContinue) {
    test::Session run(2);  // with this seed the second flight meets a hazard
    const RunResult result = Play(run,
                                  "set Tu int 1\n"
                                  "set PocetRobotu int 2\n"
                                  "wait 0.5\n"
                                  "press UI.StartGame\n"
                                  "wait 0.6\n"
                                  "tap\n"
                                  "wait 1.1\n"
                                  "tap\n"
                                  "wait 1.5\n"
                                  "press Hrac.Continue\n"
                                  "wait 0.5\n");
    ASSERT_EQ(result.exitCode, 0) << run.err.str();
    EXPECT_EQ(Get(run.store, keys::PocetRobotu), 1);  // the first continue costs one robot
    EXPECT_EQ(Get(run.store, keys::bestScore), 1);    // two points, the crash took one back
    EXPECT_EQ(Get(run.store, keys::StarterPack), 0);  // still in the round
}

TEST(EndToEnd, ReturnToTheMenuGivesTheStarterPack) {
    test::Session run(2);
    const RunResult result = Play(run,
                                  "set Tu int 1\n"
                                  "wait 0.5\n"
                                  "press UI.StartGame\n"
                                  "wait 0.6\n"
                                  "tap\n"
                                  "wait 1.1\n"
                                  "tap\n"
                                  "wait 1.5\n"
                                  "press UI.RestartGame\n"
                                  "wait 0.5\n"
                                  "press UI.StarterPackClose\n"
                                  "wait 2\n");
    ASSERT_EQ(result.exitCode, 0) << run.err.str();
    EXPECT_EQ(Get(run.store, keys::StarterPack), 1);
    EXPECT_EQ(Get(run.store, keys::stars), 100);
    EXPECT_EQ(Get(run.store, keys::PocetWarpu), 2);
    EXPECT_EQ(Get(run.store, keys::PocetRobotu), 3);
    EXPECT_EQ(Get(run.store, keys::PocetEMP), 2);
    // The round's point came home as experience (multiplier 1 from the laboratory's start).
    EXPECT_EQ(Get(run.store, keys::XPcka), 1.0f);
    // Signed in to the local game service: the new best was posted and is its best.
    EXPECT_EQ(Get(run.store, keys::bestLeaderboard), 0);
    EXPECT_EQ(run.store.GetInt("gs.leaderboard_high_score.best"), 1);
}

TEST(EndToEnd, FightWonWithTheEmp) {
    // The tutorial's flight makes the first point; the warp start offered after it skips to the
    // fight at 5 (with this seed), where the EMP offered at the stage takes the ship down; a
    // second later the rocket flies on by itself.
    test::Session run(11);
    const RunResult result = Play(run,
                                  "set PocetWarpu int 1\n"
                                  "set PocetEMP int 1\n"
                                  "wait 0.5\n"
                                  "press UI.StartGame\n"
                                  "wait 0.6\n"
                                  "tap\n"
                                  "wait 1.5\n"
                                  "press PowerUpSystem.Tlacitko  # the warp start\n"
                                  "wait 2.8\n"
                                  "press PowerUpSystem.Tlacitko  # the EMP\n"
                                  "wait 3\n");
    ASSERT_EQ(result.exitCode, 0) << run.err.str();
    EXPECT_EQ(Get(run.store, keys::PocetWarpu), 0);
    EXPECT_EQ(Get(run.store, keys::PocetEMP), 0);
    EXPECT_EQ(Get(run.store, keys::bestScore), 6);  // the fight's stage counted
}

}  // namespace
}  // namespace kes
