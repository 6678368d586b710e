// A round's experience is the player's from its game over on: however the game closes after it
// (on the game-over screen, during the menu's animation, after a continue and a second game
// over), the next start has it exactly once, and the menu still shows it as the animation goes.
// Each case plays a round with seed 2, whose second flight meets a hazard at score 1, then
// starts the game twice more on the same saved game.
#include <gtest/gtest.h>

#include <string>

#include "content/world/game_scene.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"
#include "progress/saved_keys.h"
#include "progress/xp_system.h"
#include "support/first_launch.h"
#include "support/runner_session.h"

namespace kes {
namespace {

// Past the tutorial and the starter pack (whose dialog would cover the menu), with the first
// round over at score 1.
const std::string kToGameOver = std::string(test::kPastFirstLaunch) +
                                "set Tu int 1\n"
                                "set StarterPack int 1\n"
                                "set PocetRobotu int 1\n"
                                "wait 0.5\n"
                                "press UI.StartGame\n"
                                "wait 0.6\n"
                                "tap\n"
                                "wait 1.1\n"
                                "tap\n"
                                "wait 1.5\n";

// A robot continue, and the same round over again at score 2 (1 + 2 would be a double count).
const std::string kContinuedOverAgain =
    "press Hrac.Continue\n"
    "wait 1.0\n"
    "tap\nwait 1.2\ntap\nwait 1.2\ntap\nwait 1.2\ntap\nwait 1.2\ntap\nwait 1.2\ntap\nwait 2\n";

struct Case {
    const char* what;
    std::string script;
    float xpAtClose;          // saved when the first run ends
    const char* menuAtClose;  // the menu's experience text then
    float xpAfter;            // saved after each later start
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

class RoundExperience : public ::testing::TestWithParam<Case> {};

TEST_P(RoundExperience, ReachesTheNextStartExactlyOnce) {
    const Case& c = GetParam();
    test::Session run(2);
    std::string menu;
    run.options.finish = [&](Scene& scene) {
        const XPsystem* xp = scene.FindWithTag("Manager")->GetComponent<XPsystem>();
        if (const Text* t = xp->xpTextMenu.Get()) menu = t->String();
        return true;
    };
    const RunResult played = run.Play(c.script, [](Scene& s) { BuildGameScene(s); });
    ASSERT_EQ(played.exitCode, 0) << run.err.str();
    EXPECT_EQ(Get(run.store, keys::XPcka), c.xpAtClose);
    EXPECT_EQ(menu, c.menuAtClose);
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start) + " after the round");
        const RunResult again = run.Play("wait 0.2\n", [](Scene& s) { BuildGameScene(s); });
        ASSERT_EQ(again.exitCode, 0) << run.err.str();
        EXPECT_EQ(Get(run.store, keys::XPcka), c.xpAfter);
        EXPECT_EQ(Get(run.store, keys::XPcekajici), 0);
        EXPECT_EQ(menu, std::to_string(static_cast<int>(c.xpAfter)) + " / 40");
    }
}

INSTANTIATE_TEST_SUITE_P(
    ClosedAfterTheRound, RoundExperience,
    ::testing::Values(
        Case{"closed on the game-over screen", kToGameOver + "wait 5\n", 0, "0 / 40", 1},
        // The notice shows at 0.5 s and the bars run at 1.5 s, as they always did.
        Case{"closed during the menu's animation", kToGameOver + "press UI.RestartGame\nwait 0.8\n",
             1, "0 / 40", 1},
        Case{"closed after the menu's animation", kToGameOver + "press UI.RestartGame\nwait 2\n", 1,
             "1 / 40", 1},
        // A continue goes on with the same round: what it finally scored counts, once.
        Case{"continued, over again and closed", kToGameOver + kContinuedOverAgain, 0, "0 / 40", 2},
        Case{"continued, over again, back to the menu",
             kToGameOver + kContinuedOverAgain + "press UI.RestartGame\nwait 2\n", 2, "2 / 40",
             2}));

}  // namespace
}  // namespace kes
