// Three rounds of the real game played by tests/runner/scripts/services.txt (also playable with
// `kestrilo --headless --seed 2 --script ...`): experience doubled by the laboratory reaches
// level 2, the stage-20 achievement unlocks on the way, the local game service keeps what it
// was told under its own keys, and both of its screens open and close.
#include <gtest/gtest.h>

#include <string>

#include "content/world/game_scene.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "progress/saved_keys.h"
#include "screens/ui.h"
#include "services/obrazovky_sluzby.h"
#include "support/runner_session.h"

namespace kes {
namespace {

using test::ScriptFile;

TEST(EndToEnd, ThreeRoundsReachLevelTwoAndTheServiceScreensShowIt) {
    test::Session run(2);
    bool leaderboardsOpen = false, quitDialog = true;
    run.options.finish = [&](Scene& scene) {
        const auto& screens = *scene.Find("GameServiceScreens")->GetComponent<ObrazovkySluzby>();
        leaderboardsOpen = screens.obrazovkaZebricku->ActiveSelf();
        quitDialog = scene.FindWithTag("Manager")->GetComponent<UI>()->exitDialog->ActiveSelf();
        return true;
    };
    const RunResult result =
        run.Play(ScriptFile("services.txt"), [](Scene& scene) { BuildGameScene(scene); });
    ASSERT_EQ(result.exitCode, 0) << run.err.str();

    // 19 + 13 + 13 points at multiplier 2.
    EXPECT_EQ(Get(run.store, keys::XPMultak), 2);
    EXPECT_FLOAT_EQ(Get(run.store, keys::XPcka), 90);
    EXPECT_EQ(Get(run.store, keys::lvlXP), 2);
    EXPECT_EQ(Get(run.store, keys::mini), 90);
    EXPECT_EQ(Get(run.store, keys::zakladni), 165);

    // The local service's own record of the rounds.
    const Store& s = run.store;
    EXPECT_EQ(s.GetInt("gs.achievement_reach_stage_20.unlocked"), 1);
    EXPECT_EQ(s.GetString("gs.achievement_reach_stage_20.date"), "01/01/2027 12:00:00");
    EXPECT_EQ(s.GetInt("gs.achievement_beginner.steps"), 3);
    EXPECT_EQ(s.GetInt("gs.achievement_master.steps"), 3);
    EXPECT_EQ(s.GetInt("gs.achievement_destroyer.steps"), 9);  // 2 + 3 ships, then 2 and 2
    // The starter pack's 100 stars were a gain: nothing toward the spending achievements.
    EXPECT_EQ(s.GetInt("gs.achievement_spend_50_coins.steps"), 0);
    EXPECT_EQ(Get(s, keys::bestScore), 19);
    EXPECT_EQ(Get(s, keys::bestLeaderboard), 0);
    EXPECT_EQ(s.GetInt("gs.leaderboard_high_score.best"), 19);
    EXPECT_EQ(s.GetInt("gs.leaderboard_level.best"), 2);

    // The back key closed the first showing of the leaderboards, not the menu.
    EXPECT_TRUE(leaderboardsOpen);
    EXPECT_FALSE(quitDialog);
}

}  // namespace
}  // namespace kes
