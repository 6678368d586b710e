// Over a long run the course cleans up after itself: passed stages, labels, stars and effects
// are swept or expire, so the number of live entities stays bounded.
#include <gtest/gtest.h>

#include <algorithm>

#include "fight/power_up_system.h"
#include "support/game_fixture.h"
#include "support/ghost_pilot.h"

namespace kes {
namespace {

class LongRunTest : public test::GameFixture {};

TEST_F(LongRunTest, FiveHundredStagesLeaveNothingBehind) {
    store.SetInt("PocetEMP", 1000);
    BuildAndStart();
    test::DefuseCourse(generator());
    auto& power = *rocket().GetComponent<PowerUpSystem>();
    size_t early = 0, peak = 0;
    int frames = 0;
    const int kMaxFrames = 60 * 60 * 60;  // an hour of play is far more than 500 stages need
    while (score().GetScore() < 500 && frames < kMaxFrames) {
        test::GhostTap(udalosti(), power);
        driver.Step();
        ++frames;
        const size_t live = scene.LiveEntityCount();
        if (score().GetScore() < 20)
            early = std::max(early, live);
        else
            peak = std::max(peak, live);
    }
    RecordProperty("early", static_cast<int>(early));
    RecordProperty("peak", static_cast<int>(peak));
    RecordProperty("frames", frames);
    ASSERT_GE(score().GetScore(), 500) << "the run got stuck after " << frames << " frames";
    EXPECT_TRUE(rocket().ActiveSelf());
    // After the first stages the count settles: a few stages, labels and effects at a time.
    EXPECT_LE(peak, early + 40);
    EXPECT_LE(Count("Prekazka_rodic") + Count("EnemyShipRodic") + Count("bonusCoin"), 3u);
    EXPECT_LE(Count("Score"), 3u);
    EXPECT_NE(bg().next.Get(), nullptr);  // the background trigger is never swept
}

}  // namespace
}  // namespace kes
