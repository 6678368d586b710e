// A first launch ever played by tests/runner/scripts/first_launch.txt (also playable with
// `kestrilo --headless --script ...` on an empty data folder): through the consent dialog with
// usage statistics switched off, the start tutorial and the rank list, into the tutorial round.
#include <gtest/gtest.h>

#include <string>

#include "content/world/game_scene.h"
#include "progress/saved_keys.h"
#include "support/runner_session.h"

namespace kes {
namespace {

using test::ScriptFile;

TEST(EndToEnd, FirstLaunchEverThroughTheConsentIntoTheTutorialRound) {
    test::Session run;
    const RunResult result =
        run.Play(ScriptFile("first_launch.txt"), [](Scene& scene) { BuildGameScene(scene); });
    ASSERT_EQ(result.exitCode, 0) << run.err.str();
    EXPECT_EQ(run.device.Vibrations(), 1);  // the back key under the consent dialog
    EXPECT_EQ(Get(run.store, keys::PersonalizaceDialog), 1);
    EXPECT_EQ(Get(run.store, keys::Personalizace), "1");
    EXPECT_EQ(Get(run.store, keys::FireBaseAnalytika), 0);
    EXPECT_EQ(Get(run.store, keys::tutorialek), 1);
    EXPECT_EQ(Get(run.store, keys::TutorialRank), 1);
    EXPECT_EQ(Get(run.store, keys::Tu), 1);
    EXPECT_EQ(Get(run.store, keys::bestScore), 1);
}

}  // namespace
}  // namespace kes
