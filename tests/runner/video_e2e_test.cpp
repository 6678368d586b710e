// The rewarded videos played end to end by the scripts tests/runner/scripts/video_*.txt (also
// playable with `kestrilo --headless --internet on --seed 3 --script ...`): a game over
// continued by a watched house video, and bonus stars from the menu's and the laboratory's.
#include <gtest/gtest.h>

#include <string>

#include "content/world/game_scene.h"
#include "flight/udalosti.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "progress/saved_keys.h"
#include "progress/score.h"
#include "screens/ui.h"
#include "services/reklama.h"
#include "support/runner_session.h"

namespace kes {
namespace {

using test::ScriptFile;

void Build(Scene& scene) {
    BuildGameScene(scene);
}

TEST(VideoEndToEnd, AGameOverIsContinuedByAWatchedVideo) {
    test::Session run(3, true);
    struct {
        bool gameOver = true, gameOverScreen = true, gamePlay = false, videoContinue = true,
             rocket = false, gate = false;
        int score = 0;
    } end;
    run.options.finish = [&](Scene& scene) {
        Entity& manager = *scene.FindWithTag("Manager");
        const UI& ui = *manager.GetComponent<UI>();
        end = {ui.GameOver(),
               ui.gameOverScreen->ActiveSelf(),
               ui.gamePlay->ActiveSelf(),
               ui.VideoContinue(),
               scene.FindWithTag("Player") != nullptr,
               manager.GetComponent<Udalosti>()->Tlacitko(),
               manager.GetComponent<Score>()->GetScore()};
        return true;
    };
    const RunResult result = run.Play(ScriptFile("video_continue.txt"), Build);
    ASSERT_EQ(result.exitCode, 0) << run.err.str();
    EXPECT_FALSE(end.gameOver);
    EXPECT_FALSE(end.gameOverScreen);
    EXPECT_TRUE(end.gamePlay);
    EXPECT_FALSE(end.videoContinue);  // one video continue a trip
    EXPECT_TRUE(end.rocket);
    EXPECT_TRUE(end.gate);  // the next tap flies
    EXPECT_GT(end.score, 0);
    EXPECT_EQ(Get(run.store, keys::stars), 0);
}

TEST(VideoEndToEnd, BonusStarsFromTheMenuAndTheLaboratory) {
    test::Session run(3, true);
    bool notice = false;
    run.options.finish = [&](Scene& scene) {
        notice = scene.FindWithTag("Manager")->GetComponent<Reklama>()->odmenaDialog->ActiveSelf();
        return true;
    };
    const RunResult result = run.Play(ScriptFile("video_stars.txt"), Build);
    ASSERT_EQ(result.exitCode, 0) << run.err.str();
    // The clip closed early paid nothing; the two watched paid 15 each.
    EXPECT_EQ(Get(run.store, keys::stars), 2 * Reklama::BonusStars());
    EXPECT_TRUE(notice);
}

TEST(VideoEndToEnd, OfflineNoVideoButtonShows) {
    test::Session run(3, false);
    const RunResult result = run.Play(ScriptFile("video_stars.txt"), Build);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(run.err.str().find("Reklama.SpustitReklamuBody"), std::string::npos) << run.err.str();
    EXPECT_EQ(Get(run.store, keys::stars), 0);
}

}  // namespace
}  // namespace kes
