// The side screens and the workshop played by scripts, as a player would: the laboratory with
// an upgrade and ten runs of the materializer, the shop with a ship bought, used and worn again
// after a restart, and the screens beneath a shown one that no press can reach. Presses are
// touches, so a control covered by another screen stops the script (exit status 2).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "content/art/ship_art.h"
#include "content/world/game_scene.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "progress/saved_keys.h"
#include "support/runner_session.h"

namespace kes {
namespace {

using ::testing::HasSubstr;

// The menu free to use: consent given and the first-run hints done.
const std::string kReady =
    "set PersonalizaceDialog int 1\n"
    "set tutorialek int 1\n"
    "set TutorialRank int 1\n"
    "set Tu int 1\n";

RunResult Play(test::Session& run, const std::string& script) {
    return run.Play(script, [](Scene& scene) { BuildGameScene(scene); });
}

std::string Repeat(const std::string& lines, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += lines;
    return out;
}

TEST(WorkshopEndToEnd, LaboratoryUpgradeAndTenRunsOfTheMaterializer) {
    test::Session run(4);  // with this seed the ten runs bring back 95 stars and an aurus
    const RunResult result =
        Play(run, kReady +
                      "set stars int 400\n"
                      "set AurusPocet int 6\n"
                      "set AntimonPocet int 5\n"
                      "wait 0.5\n"
                      "press UI.Laboratory\n"
                      "wait 0.3\n"
                      "press Vyzkum.CoinUpgrade\n"
                      "wait 0.1\n"
                      "press Vyzkum.Materializer\n"
                      "wait 0.3\n"
                      // The list of rewards opens by itself the first
                      // time; its close control shuts it.
                      "press UI.MaterializatorList\n"
                      "wait 0.1\n" +
                      Repeat("press Materializator.Tlacitko\nwait 0.45\n", 10) +
                      "press Vyzkum.Lab\n"
                      "wait 0.1\n"
                      "press UI.CloseLaboratory\n"
                      "wait 0.5\n");
    ASSERT_EQ(result.exitCode, 0) << run.err.str();
    EXPECT_EQ(Get(run.store, keys::LevelCoinUpgradu), 1);
    // 400, less 150 for the upgrade and 10 x 10 for the runs, and what the runs gave.
    EXPECT_EQ(Get(run.store, keys::stars), 400 - 150 - 100 + 95);
    EXPECT_EQ(Get(run.store, keys::AurusPocet), 6 - 5 + 1);
    EXPECT_EQ(Get(run.store, keys::AntimonPocet), 0);
    EXPECT_EQ(Get(run.store, keys::LabTutorial), 1);
    EXPECT_EQ(Get(run.store, keys::AutomatickyZobrazitList), 1);
}

TEST(WorkshopEndToEnd, NothingUnderTheListOfRewardsCanBePressed) {
    test::Session run;
    const RunResult result = Play(run, kReady +
                                           "set stars int 100\n"
                                           "wait 0.5\n"
                                           "press UI.Laboratory\n"
                                           "wait 0.3\n"
                                           "press Vyzkum.Materializer\n"
                                           "wait 0.3\n"
                                           "press Materializator.Tlacitko\n"
                                           "wait 0.5\n");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_THAT(run.err.str(), HasSubstr("script line 11 \"press Materializator.Tlacitko\""));
    EXPECT_THAT(run.err.str(),
                HasSubstr("is covered by 'Screens/Laboratory/MaterializerList/Panel'"));
    EXPECT_EQ(Get(run.store, keys::stars), 100);
}

TEST(WorkshopEndToEnd, ShipBoughtUsedAndWornAgainAfterARestart) {
    test::Session run;
    const RunResult bought = Play(run, kReady +
                                           "set stars int 300\n"
                                           "wait 0.5\n"
                                           "press UI.ShopButton\n"
                                           "wait 0.5\n"
                                           "press Shop.Koupit(1)\n"
                                           "wait 0.4\n"
                                           "press Shop.Pouzit(1)\n"
                                           "wait 0.2\n"
                                           "press UI.ShopDoMenu\n"
                                           "wait 0.5\n");
    ASSERT_EQ(bought.exitCode, 0) << run.err.str();
    EXPECT_EQ(Get(run.store, keys::stars), 50);
    EXPECT_EQ(run.store.GetInt("shop1"), 1);
    EXPECT_EQ(Get(run.store, keys::aktualni), 1);

    // The game started again on the same saved game: the rocket wears the ship at once, and the
    // shop marks it and sells it no more.
    const Sprite* worn = nullptr;
    run.options.finish = [&worn](Scene& scene) {
        if (Entity* rocket = scene.FindWithTag("Player"))
            worn = rocket->GetComponent<SpriteRenderer>()->GetSprite().get();
        return true;
    };
    const RunResult again = Play(run, kReady +
                                          "wait 0.5\n"
                                          "press UI.ShopButton\n"
                                          "wait 0.5\n"
                                          "press Shop.Koupit(1)\n"
                                          "wait 0.2\n");
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_THAT(run.err.str(), HasSubstr("no shown control is bound to Shop.Koupit(1)"));
    EXPECT_EQ(worn, art::ShipLook(1).get());
    EXPECT_EQ(Get(run.store, keys::stars), 50);
}

TEST(WorkshopEndToEnd, MenuTakesNoSecondPressWhileAScreenOpensNorUnderTheDailyReward) {
    test::Session opening;
    const RunResult second = Play(opening, kReady +
                                               "wait 0.5\n"
                                               "press UI.Laboratory\n"
                                               "wait 0.1\n"
                                               "press UI.ShopButton\n"
                                               "wait 0.5\n");
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_THAT(opening.err.str(), HasSubstr("no shown control is bound to UI.ShopButton"));

    test::Session daily;
    const RunResult covered = Play(daily, kReady +
                                              "wait 0.5\n"
                                              "press UI.DailyReward\n"
                                              "wait 0.2\n"
                                              "press UI.StartGame\n"
                                              "wait 0.6\n");
    EXPECT_EQ(covered.exitCode, 2);
    EXPECT_THAT(daily.err.str(), HasSubstr("is covered by 'Screens/DailyReward/Panel'"));
    EXPECT_EQ(Get(daily.store, keys::bestScore), 0);
}

TEST(WorkshopEndToEnd, BackKeyLeavesEachSideScreenForTheMenu) {
    test::Session run;
    const RunResult result = Play(run, kReady +
                                           "wait 0.5\n"
                                           "press UI.Planets\n"
                                           "wait 0.4\n"
                                           "back\n"
                                           "wait 0.4\n"
                                           "press UI.Laboratory\n"
                                           "wait 0.4\n"
                                           "press Vyzkum.Materializer\n"
                                           "wait 0.2\n"
                                           "back\n"  // the list of rewards first
                                           "wait 0.2\n"
                                           "back\n"  // then the laboratory
                                           "wait 0.4\n"
                                           "press UI.ShopButton\n"
                                           "wait 0.4\n"
                                           "back\n"
                                           "wait 0.4\n"
                                           "press UI.DailyReward\n"
                                           "wait 0.2\n"
                                           "back\n"
                                           "wait 0.2\n"
                                           // The menu again: it starts a round.
                                           "press UI.StartGame\n"
                                           "wait 0.6\n"
                                           "tap\n"
                                           "wait 1.2\n");
    ASSERT_EQ(result.exitCode, 0) << run.err.str();
    EXPECT_EQ(Get(run.store, keys::bestScore), 1);
}

}  // namespace
}  // namespace kes
