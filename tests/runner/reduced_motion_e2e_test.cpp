// Reduced motion calms what the round shows and leaves the round itself alone: the same taps
// on the same seed fly the rocket along the same course, frame for frame, to the same score,
// with the switch off or on; on, the warp start's streaks and light stay away, the dust drifts
// past more slowly and the device is told to keep the view still.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/world/game_scene.h"
#include "flight/hrac.h"
#include "platform/render/particle_system.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "runner/seed2_round.h"
#include "support/runner_session.h"

namespace kes {
namespace {

// The opening of the layout test's round of seed 2 (runner/seed2_round.h), played a little on.
const char* const kRoundEnd = R"(wait 3
)";

struct Played {
    std::vector<Vec3> rocket;  // each frame
    bool streaksShown = false;
    float fastestDust = 0;
    bool deviceKeepsStill = false;
    std::string store;
    std::string err;
    int exitCode = 0;
};

Played Play(const std::string& extra) {
    test::Session run(2);
    Played out;
    run.options.afterFrame = [&](Scene& scene) {
        Entity* rocket = scene.FindWithTag("Player");
        out.rocket.push_back(rocket ? rocket->Position() : Vec3{});
        if (Entity* fx = scene.Find("FastTravelEffect"); fx && fx->ActiveInHierarchy())
            out.streaksShown = true;
        const Hrac* hrac = rocket ? rocket->GetComponent<Hrac>() : nullptr;
        if (ParticleSystem* dust = hrac ? hrac->pozadiParticleParallax.Get() : nullptr) {
            std::vector<Particle> particles;
            const int n = dust->GetParticles(particles);
            for (int i = 0; i < n; ++i)
                out.fastestDust = std::max(out.fastestDust,
                                           std::abs(particles[static_cast<size_t>(i)].velocity.y));
        }
    };
    run.options.dumpStore = true;
    out.exitCode = run.Play(extra + test::kSeed2Values + test::kSeed2Opening + kRoundEnd,
                            [](Scene& scene) { BuildGameScene(scene); })
                       .exitCode;
    out.store = run.out.str();
    out.err = run.err.str();
    out.deviceKeepsStill = run.device.MotionReduced();
    return out;
}

TEST(ReducedMotionE2eTest, TheSameTapsGiveTheSameRoundCalmer) {
    const Played plain = Play("");
    const Played calm = Play("set OmezitPohyb int 1\n");
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_EQ(calm.exitCode, 0) << calm.err;

    ASSERT_EQ(plain.rocket.size(), calm.rocket.size());
    for (size_t f = 0; f < plain.rocket.size(); ++f) {
        ASSERT_EQ(plain.rocket[f].x, calm.rocket[f].x) << "frame " << f;
        ASSERT_EQ(plain.rocket[f].y, calm.rocket[f].y) << "frame " << f;
    }
    // The saved game differs only by the switch itself.
    std::string calmStore = calm.store;
    const std::string kSwitch = "\"OmezitPohyb\":1,";
    const size_t at = calmStore.find(kSwitch);
    ASSERT_NE(at, std::string::npos) << calmStore;
    calmStore.erase(at, kSwitch.size());
    EXPECT_EQ(plain.store, calmStore);
    EXPECT_NE(plain.store.find("\"bestScore\":1"), std::string::npos)
        << "the round went past 10 points: " << plain.store;

    EXPECT_TRUE(plain.streaksShown);
    EXPECT_FALSE(calm.streaksShown);
    EXPECT_GT(plain.fastestDust, 0);
    EXPECT_LT(calm.fastestDust, plain.fastestDust * 0.5f);
    EXPECT_FALSE(plain.deviceKeepsStill);
    EXPECT_TRUE(calm.deviceKeepsStill);
}

}  // namespace
}  // namespace kes
