// A player's double click, played by scripts through the runner's touches: on every control
// that spends it buys once (the second press refused with one vibration), a control that takes
// the clicked one's place under the finger takes nothing of the same gesture, and a continue is
// not also a launch. Prices the player cannot pay show so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/art/palette.h"
#include "content/world/game_scene.h"
#include "flight/udalosti.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"
#include "progress/cenovka.h"
#include "progress/saved_keys.h"
#include "progress/score.h"
#include "screens/ui.h"
#include "support/finger.h"
#include "support/runner_session.h"

namespace kes {
namespace {

const std::string kReady =
    "set PersonalizaceDialog int 1\n"
    "set tutorialek int 1\n"
    "set TutorialRank int 1\n"
    "set Tu int 1\n"
    "set StarterPack int 1\n"
    "wait 0.5\n";

// A planet found before, of level 0, with nothing to collect: its press opens its dialog.
const std::string kPlanet =
    "set PocetPlanet int 1\n"
    "set 1j text U100M-1\n";

RunResult Play(test::Session& run, const std::string& script) {
    return run.Play(script, [](Scene& scene) { BuildGameScene(scene); });
}

// Where a finger reaches the control bound to `binding` once `way` has been played, as a
// "tap X Y" line.
std::string TapLine(const std::string& way, const std::string& binding,
                    uint64_t seed = kDefaultRunnerSeed) {
    test::Session probe(seed);
    std::optional<Vec2> at;
    probe.options.finish = [&](Scene& scene) {
        at = test::ReachablePoint(scene, binding);
        return true;
    };
    EXPECT_EQ(Play(probe, way).exitCode, 0) << probe.err.str();
    EXPECT_TRUE(at) << binding;
    if (!at) return "";
    char line[64];
    std::snprintf(line, sizeof line, "tap %.1f %.1f\n", static_cast<double>(at->x),
                  static_cast<double>(at->y));
    return line;
}

struct DoubleClick {
    const char* what;
    std::string way;  // balances and the way to the control
    std::string control;
    std::vector<std::pair<std::string, int>> after;  // saved integers after the double click
};

TEST(GuardEndToEnd, ADoubleClickOnAControlThatSpendsBuysOnceAndVibratesOnce) {
    const std::string lab = "press UI.Laboratory\nwait 0.4\n";
    const std::vector<DoubleClick> cases = {
        {"star boost",
         "set stars int 450\nset AurusPocet int 15\nset AntimonPocet int 15\n" + kReady + lab,
         "Vyzkum.CoinUpgrade",
         {{"LevelCoinUpgradu", 1}, {"stars", 300}, {"AurusPocet", 10}, {"AntimonPocet", 10}}},
        {"experience boost",
         "set stars int 450\nset AurusPocet int 15\nset AntimonPocet int 15\n" + kReady + lab,
         "Vyzkum.XPUpgrade",
         {{"LevelXPUpgradu", 1}, {"XPMultak", 2}, {"stars", 300}}},
        {"EMP",
         "set AurusPocet int 4\nset AntimonPocet int 2\n" + kReady + lab,
         "Vyzkum.KoupitEMP",
         {{"PocetEMP", 1}, {"AurusPocet", 2}, {"AntimonPocet", 1}}},
        {"warp start",
         "set AurusPocet int 4\nset AntimonPocet int 2\n" + kReady + lab,
         "Vyzkum.KoupitWarp",
         {{"PocetWarpu", 1}, {"AurusPocet", 2}, {"AntimonPocet", 1}}},
        {"robot",
         "set AurusPocet int 2\n" + kReady + lab,
         "Vyzkum.KoupitRobota",
         {{"PocetRobotu", 1}, {"AurusPocet", 1}}},
        {"planet",
         "set stars int 150\n" + kPlanet + kReady +
             "press UI.Planets\nwait 0.4\npress Planeta.Tlacitko(1)\nwait 0.4\n",
         "SpravaPlanet.Upgrade",
         {{"U100M-1l", 1}, {"stars", 100}}},
        {"ship",
         "set stars int 650\n" + kReady + "press UI.ShopButton\nwait 0.5\n",
         "Shop.Koupit(1)",
         {{"shop1", 1}, {"stars", 400}, {"aktualni", 0}}},
    };
    for (const DoubleClick& k : cases) {
        SCOPED_TRACE(k.what);
        // The second half lands where the first did, on whatever is there by then.
        const std::string second = TapLine(k.way, k.control);
        for (const char* between : {"", "wait 0.1\n"}) {
            SCOPED_TRACE(*between ? "a tenth of a second apart" : "in one frame");
            test::Session run;
            std::string script = k.way;
            script.append("press ").append(k.control).append("\n").append(between);
            script.append(second).append("wait 0.5\n");
            const RunResult result = Play(run, script);
            ASSERT_EQ(result.exitCode, 0) << run.err.str();
            for (const auto& [key, value] : k.after) EXPECT_EQ(run.store.GetInt(key), value) << key;
            EXPECT_EQ(run.device.Vibrations(), 1);
        }
    }
}

// A planet's card in the lower rows lies under its dialog's UPGRADE: a double tap there opens
// the dialog with the first half, and the second half lands on UPGRADE.
TEST(GuardEndToEnd, ADoubleTapThatOpensAPlanetsDialogDoesNotAlsoUpgrade) {
    std::string way = "set stars int 150\nset PocetPlanet int 6\n";
    for (int i = 1; i <= 6; ++i)
        way += "set " + std::to_string(i) + "j text U100M-" + std::to_string(i) + "\n";
    way += kReady + "press UI.Planets\nwait 0.4\n";
    std::optional<Vec2> upgrade;
    {
        test::Session probe;
        probe.options.finish = [&](Scene& scene) {
            upgrade = test::ReachablePoint(scene, "SpravaPlanet.Upgrade");
            return true;
        };
        ASSERT_EQ(Play(probe, way + "press Planeta.Tlacitko(1)\nwait 0.4\n").exitCode, 0)
            << probe.err.str();
        ASSERT_TRUE(upgrade);
    }
    // Right of UPGRADE's middle, where the second planet's card lies in the zigzag.
    char tap[64];
    std::snprintf(tap, sizeof tap, "tap %.1f %.1f\n", static_cast<double>(upgrade->x + 120),
                  static_cast<double>(upgrade->y));
    for (const char* between : {"", "wait 0.1\n"}) {
        SCOPED_TRACE(*between ? "a tenth of a second apart" : "in one frame");
        test::Session run;
        // The dialog must be open after the double tap, and a deliberate press buys one level.
        const RunResult result = Play(
            run, way + tap + between + tap + "wait 0.5\npress SpravaPlanet.Upgrade\nwait 0.5\n");
        ASSERT_EQ(result.exitCode, 0) << run.err.str();
        int levels = 0;
        for (int i = 1; i <= 6; ++i) levels += run.store.GetInt("U100M-" + std::to_string(i) + "l");
        EXPECT_EQ(levels, 1);
        EXPECT_EQ(run.store.GetInt("stars"), 100);
        EXPECT_EQ(run.device.Vibrations(), 1);
    }
}

TEST(GuardEndToEnd, ADeliberateSecondPurchaseGoesThrough) {
    test::Session run;
    const RunResult result = Play(run,
                                  "set stars int 450\nset AurusPocet int 15\n"
                                  "set AntimonPocet int 15\n" +
                                      kReady +
                                      "press UI.Laboratory\nwait 0.4\n"
                                      "press Vyzkum.CoinUpgrade\nwait 0.4\n"
                                      "press Vyzkum.CoinUpgrade\nwait 0.2\n");
    ASSERT_EQ(result.exitCode, 0) << run.err.str();
    EXPECT_EQ(run.store.GetInt("LevelCoinUpgradu"), 2);
    EXPECT_EQ(run.store.GetInt("stars"), 0);
    EXPECT_EQ(run.device.Vibrations(), 0);
}

// The round as it stands at the end of a run.
struct Round {
    bool gameOver = true, gate = false;
    int score = -1;
};

std::function<bool(Scene&)> Watch(Round& round) {
    return [&round](Scene& scene) {
        Entity& manager = *scene.FindWithTag("Manager");
        round = {manager.GetComponent<UI>()->GameOver(),
                 manager.GetComponent<Udalosti>()->Tlacitko(),
                 manager.GetComponent<Score>()->GetScore()};
        return true;
    };
}

TEST(GuardEndToEnd, ADoubleClickOnContinueIsOneContinueAndNoLaunch) {
    // With this seed the fourth flight ends the round at 1 point, with no second chance.
    const std::string gameOver = kReady +
                                 "set PocetRobotu int 3\n"
                                 "press UI.StartGame\nwait 0.7\n"
                                 "tap\nwait 1.3\ntap\nwait 1.3\ntap\nwait 1.3\ntap\nwait 1.3\n";
    const std::string second = TapLine(gameOver, "Hrac.Continue", 2);
    for (const char* between : {"", "wait 0.1\n", "wait 0.3\n"}) {
        SCOPED_TRACE(between);
        test::Session run(2);
        Round round;
        run.options.finish = Watch(round);
        std::string script = gameOver;
        script.append("press Hrac.Continue\n").append(between).append(second).append("wait 1.5\n");
        const RunResult result = Play(run, script);
        ASSERT_EQ(result.exitCode, 0) << run.err.str();
        EXPECT_EQ(run.store.GetInt("PocetRobotu"), 2);
        // The rocket rests where it was put back, the gate open for the launch to come.
        EXPECT_FALSE(round.gameOver);
        EXPECT_TRUE(round.gate);
        EXPECT_EQ(round.score, 1);
    }
    // Half a second on, a tap launches.
    test::Session run(2);
    Round round;
    run.options.finish = Watch(round);
    ASSERT_EQ(Play(run, gameOver + "press Hrac.Continue\nwait 0.55\ntap\nwait 0.2\n").exitCode, 0)
        << run.err.str();
    EXPECT_FALSE(round.gate);
}

TEST(GuardEndToEnd, APriceThePlayerCannotPayShowsInTheRefusedColourUntilThePlayerCan) {
    struct Price {
        const char* what;
        std::string way;
        std::string label;  // how the price label's path ends
        Color ink, refused;
        std::string afford;  // what makes it affordable
    };
    const std::string lab = kReady + "press UI.Laboratory\nwait 0.4\n";
    const Color kDarkInk = Color::Rgb8(52, 26, 34);
    const std::vector<Price> cases = {
        {"star boost's stars", lab, "CoinUpgrade/PotrebneZdroje/Stars/Count", palette::kStar,
         palette::kRefused, "set stars int 150\n"},
        {"EMP's aurus", lab, "EMP/Cena/Aurus/Count", palette::kInk, palette::kRefused,
         "set AurusPocet int 2\n"},
        {"ship's stars", kReady + "press UI.ShopButton\nwait 0.5\n", "Polozka1/Koupit/Cena/Count",
         kDarkInk, palette::kRefusedOnLight, "set stars int 250\n"},
    };
    for (const Price& k : cases) {
        SCOPED_TRACE(k.what);
        for (bool affordable : {false, true}) {
            test::Session run;
            std::optional<Color> colour;
            run.options.finish = [&](Scene& scene) {
                for (Entity* e : scene.AllEntities()) {
                    const std::string path = UiPath(*e);
                    const bool match =
                        path.size() >= k.label.size() &&
                        path.compare(path.size() - k.label.size(), k.label.size(), k.label) == 0;
                    if (match && e->GetComponent<Cenovka>())
                        colour = e->GetComponent<Text>()->GetColor();
                }
                return true;
            };
            // The balance changes while the screen shows.
            const RunResult result =
                Play(run, k.way + (affordable ? k.afford + "wait 0.1\n" : std::string()));
            ASSERT_EQ(result.exitCode, 0) << run.err.str();
            ASSERT_TRUE(colour) << k.label;
            EXPECT_EQ(*colour, affordable ? k.ink : k.refused);
        }
    }
}

}  // namespace
}  // namespace kes
