// Five daily rewards claimed across five days of the device clock by
// tests/runner/scripts/daily.txt (also playable with `kestrilo --headless --script ...`): ship 1
// arrives on day 5 and is worn from the shop's daily page, and a clock turned back a week leaves
// the next reward one day away, not eight.
#include <gtest/gtest.h>

#include <string>

#include "content/world/game_scene.h"
#include "platform/core/date_time.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"
#include "progress/denni_odmeny.h"
#include "progress/saved_keys.h"
#include "support/runner_session.h"

namespace kes {
namespace {

using test::ScriptFile;

TEST(DailyEndToEnd, FiveDaysBringShipOneAndAClockTurnedBackLocksNothing) {
    test::Session run;
    std::string label;
    int64_t wait = 0;
    run.options.finish = [&](Scene& scene) {
        auto& daily = *scene.FindWithTag("Manager")->GetComponent<DenniOdmeny>();
        label = daily.text->String();
        wait = daily.Cil().SecondsSince(run.clock.Now());
        return true;
    };
    const RunResult result =
        run.Play(ScriptFile("daily.txt"), [](Scene& scene) { BuildGameScene(scene); });
    ASSERT_EQ(result.exitCode, 0) << run.err.str();

    const Store& s = run.store;
    EXPECT_EQ(Get(s, keys::stars), 10 + 15 + 20 + 25 + 0 + 10);
    EXPECT_EQ(Get(s, keys::pocetDni), 6);
    EXPECT_EQ(Get(s, keys::odmeny), 1);
    EXPECT_EQ(s.GetInt(keys::DailyShip(1)), 1);
    EXPECT_EQ(Get(s, keys::PocetDailyLodi), 1);
    EXPECT_EQ(Get(s, keys::NovaLod), 0);  // cleared by the shop, not set again by day 6
    EXPECT_EQ(Get(s, keys::aktualni), 12);
    // Day 6 was claimed one day after the clock went back: start + 4 days - 7 + 1, and the
    // next is due a day after that.
    const DateTime claimed = DefaultRunnerStart().AddSeconds(-2 * 86400);
    EXPECT_EQ(Get(s, keys::dat), FormatDateTime(claimed.AddSeconds(86400)));
    // The runner's clock moves only by the script's clock lines.
    EXPECT_EQ(wait, 86400);
    EXPECT_EQ(label, "23:59:59");
}

}  // namespace
}  // namespace kes
