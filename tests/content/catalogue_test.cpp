// The level design holds up: every stage of the catalogue can be passed with the real swing,
// flight and obstacle motion, and the hard band leaves narrower windows than the gentle stages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/stages/stage_catalogue.h"
#include "content/tuning.h"
#include "support/game_fixture.h"

namespace kes {
namespace {

class CatalogueTest : public test::GameFixture {
protected:
    // Launches at `wait` seconds after the stage appears, the aim swinging from phase 0 as at a
    // round's start; true when the rocket comes through the flight.
    bool Passes(const Entity& stage, float wait) {
        hrac().RestartGame();
        score().NulovaniScore();
        line().StartovaciHodnota(0);
        line().Spusten(true);
        line().rotaceHrace = true;
        scene.Instantiate(stage, Vec3{0, GenerovaniObjektu::kStageAhead, 0});
        udalosti().Tlacitko(true);
        driver.RunFor(wait);
        udalosti().Tap();
        driver.RunFor(1.05);
        return rocket().ActiveSelf();
    }
    // The share of launch moments over one whole swing that pass.
    float Window(const Entity& stage) {
        int passed = 0;
        for (int i = 0; i < kTrials; ++i) passed += Passes(stage, kSwing * i / kTrials);
        return static_cast<float>(passed) / kTrials;
    }

    static constexpr float kSwing = 2 * kPi * tuning::kSwingTime;
    static constexpr int kTrials = 36;
};

TEST_F(CatalogueTest, EveryStageCanBePassedAndTheHardBandIsNarrower) {
    BuildAndStart();
    driver.RunFor(0.1);
    std::vector<float> start, hard;
    for (size_t i = 0; i < generator().seznamObjektuStart.size(); ++i) {
        const Entity& stage = *generator().seznamObjektuStart[i];
        const float w = Window(stage);
        std::printf("start %-18s %.2f\n", stage.Name().c_str(), w);
        EXPECT_GT(w, 0.0f) << stage.Name();
        start.push_back(w);
    }
    const auto& catalogue = generator().seznamObjektu;
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const Entity& stage = *catalogue[i];
        const float w = Window(stage);
        std::printf("%2zu    %-18s %.2f\n", i, stage.Name().c_str(), w);
        EXPECT_GT(w, 0.0f) << i << " " << stage.Name();
        if (i >= 12) hard.push_back(w);
    }
    auto mean = [](const std::vector<float>& v) {
        float s = 0;
        for (float x : v) s += x;
        return s / static_cast<float>(v.size());
    };
    EXPECT_LT(mean(hard), mean(start));
}

TEST_F(CatalogueTest, BandsHaveTheirSizes) {
    EXPECT_GE(StartStages().size(), 3u);
    ASSERT_GE(CatalogueStages().size(), 20u);
    EXPECT_GE(CatalogueStages().size() - 12, 8u);
}

}  // namespace
}  // namespace kes
