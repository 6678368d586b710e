// The planets played by scripts, as a player would (also playable with `kestrilo --headless
// --seed 1 --script tests/runner/scripts/<name>.txt`): a first planet found on the course,
// upgraded and collected half a period later; and planets seen through a clock set back a week.
#include <gtest/gtest.h>

#include <string>

#include "content/world/game_scene.h"
#include "planets/planeta.h"
#include "planets/sprava_planet.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/saved_keys.h"
#include "support/runner_session.h"

namespace kes {
namespace {

using test::ScriptFile;

// What the planets screen's entries showed at the end: each "accrued / capacity" and its bar.
struct Seen {
    std::string shown[2];
    float fill[2] = {-1, -1};
};

TEST(PlanetsEndToEnd, AFoundPlanetIsUpgradedAndCollectedTwelveHoursLater) {
    test::Session run(1);
    Seen seen;
    run.options.finish = [&seen](Scene& scene) {
        auto& sprava = *scene.FindWithTag("Manager")->GetComponent<SpravaPlanet>();
        Planeta* p = sprava.cil->GetComponentInChildren<Planeta>(true);
        seen.shown[0] = p ? p->body->GetComponent<Text>()->String() : "";
        return true;
    };
    const RunResult result =
        run.Play(ScriptFile("planets.txt"), [](Scene& scene) { BuildGameScene(scene); });
    ASSERT_EQ(result.exitCode, 0) << run.err.str();

    const Store& s = run.store;
    EXPECT_EQ(Get(s, keys::PocetPlanet), 1);
    const std::string name = s.GetString("1j");
    EXPECT_EQ(name, "U454F-1");
    EXPECT_EQ(s.GetInt(name + "l"), 1);
    // 60 + the starter pack's 100, less the first level's 50.
    EXPECT_EQ(Get(s, keys::stars), 110);
    // The round's 3 points, then the 36 of half a period.
    EXPECT_FLOAT_EQ(Get(s, keys::XPcka), 39);
    // The collection started a new period at 00:00 on the 2nd.
    EXPECT_EQ(s.GetString("dobaVyroby" + name), "01/03/2027 00:00:00");
    EXPECT_EQ(seen.shown[0], "0 / 72");
}

TEST(PlanetsEndToEnd, AClockSetBackAWeekShowsNothingNegativeAndLocksNothing) {
    test::Session run(1);
    Seen last;
    run.options.finish = [&last](Scene& scene) {
        auto& sprava = *scene.FindWithTag("Manager")->GetComponent<SpravaPlanet>();
        int i = 0;
        for (Planeta* p : sprava.cil->GetComponentsInChildren<Planeta>(true)) {
            if (i == 2) break;
            last.shown[i] = p->body->GetComponent<Text>()->String();
            last.fill[i] = p->prubeh->FillAmount();
            ++i;
        }
        return true;
    };
    const RunResult result =
        run.Play(ScriptFile("planets_clock_back.txt"), [](Scene& scene) { BuildGameScene(scene); });
    ASSERT_EQ(result.exitCode, 0) << run.err.str();
    // Half of each capacity, 12 hours after the clock went back: 36 and 72.
    EXPECT_FLOAT_EQ(Get(run.store, keys::XPcka), 108);
    // Both periods restarted by the collections, one day from the clock's time.
    EXPECT_EQ(run.store.GetString("dobaVyrobyU318F-1"), "12/27/2026 00:00:00");
    EXPECT_EQ(run.store.GetString("dobaVyrobyU742F-2"), "12/27/2026 00:00:00");
    EXPECT_EQ(last.shown[0], "0 / 72");
    EXPECT_EQ(last.shown[1], "0 / 144");
    for (float f : last.fill) EXPECT_GE(f, 0);
}

}  // namespace
}  // namespace kes
