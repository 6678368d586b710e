// The screen is kept on exactly while a round runs: the device hears it at the round's start
// and at a continue, and lets the screen dim on the game-over screen and in the menu.
#include <gtest/gtest.h>

#include <string>

#include "content/world/game_scene.h"
#include "support/first_launch.h"
#include "support/runner_session.h"

namespace kes {
namespace {

TEST(RoundAwake, TheScreenStaysOnWhileARoundRunsAndOnlyThen) {
    // Seed 2: the second flight meets a hazard and the round ends.
    const std::string start =
        "set Tu int 1\nset PocetRobotu int 2\nwait 0.5\npress UI.StartGame\nwait 0.6\n";
    const std::string crash = "tap\nwait 1.1\ntap\nwait 1.5\n";
    const struct {
        const char* what;
        std::string script;
        bool on;
    } cases[] = {
        {"the menu", "set Tu int 1\nwait 1\n", false},
        {"a round", start + "tap\nwait 1.1\n", true},
        {"its game-over screen", start + crash, false},
        {"the round continued", start + crash + "press Hrac.Continue\nwait 0.5\n", true},
        {"back in the menu", start + crash + "press UI.RestartGame\nwait 1\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::Session run(2);
        const RunResult result = run.Play(test::kPastFirstLaunch + c.script,
                                          [](Scene& scene) { BuildGameScene(scene); });
        ASSERT_EQ(result.exitCode, 0) << run.err.str();
        EXPECT_EQ(run.device.ScreenKeptOn(), c.on);
    }
}

}  // namespace
}  // namespace kes
