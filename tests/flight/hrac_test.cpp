// The rocket's launch, flights, fight shots and attraction, through the real game scene.
#include <gtest/gtest.h>

#include <vector>

#include "fight/power_up_system.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "support/game_fixture.h"

namespace kes {
namespace {

class HracTest : public test::GameFixture {
protected:
    Rigidbody2D& body() { return *rocket().GetComponent<Rigidbody2D>(); }
    // Speeds of the living near dust motes.
    std::vector<float> DustSpeeds() {
        std::vector<Particle> p;
        const int n = hrac().pozadiParticleParallax->GetParticles(p);
        std::vector<float> out;
        for (int i = 0; i < n; ++i) out.push_back(p[static_cast<size_t>(i)].velocity.y);
        return out;
    }
};

TEST_F(HracTest, LaunchFliesOneSecondAlongTheAimThenSettles) {
    BuildAndStart();
    ClearCourse();
    driver.RunFor(0.4);  // let the aim swing off straight ahead
    const Vec3 start = rocket().Position();
    const Vec3 marker = line().pozice->Position();
    hrac().Tap();

    const Vec3 dir = start - marker;
    EXPECT_NEAR(hrac().vyslednySmer.x, dir.x, 1e-5f);
    EXPECT_NEAR(hrac().vyslednySmer.y, dir.y, 1e-5f);
    EXPECT_NEAR(body().Velocity().x, dir.x * hrac().rychlost, 1e-4f);
    EXPECT_NEAR(body().Velocity().y, dir.y * hrac().rychlost, 1e-4f);
    EXPECT_EQ(hrac().AktualniPozice(), start);
    EXPECT_FALSE(line().Aktivni());
    EXPECT_FALSE(line().rotaceHrace);
    EXPECT_TRUE(nastaveni().motory->IsPlaying());

    // 59 frames of 1/60 s: still flying; the 60th reaches 1 s and stops it.
    driver.Step(59);
    EXPECT_NE(body().Velocity(), Vec2(0, 0));
    // Motes alive at the tap stream down; those born since stand still.
    bool streaming = false;
    for (float v : DustSpeeds()) streaming |= v == -0.3f;
    EXPECT_TRUE(streaming);
    driver.Step(1);
    EXPECT_EQ(body().Velocity(), Vec2(0, 0));
    EXPECT_TRUE(line().Aktivni());
    EXPECT_TRUE(line().rotaceHrace);
    EXPECT_FALSE(nastaveni().motory->IsPlaying());
    const Vec3 flown = rocket().Position() - start;
    const Vec3 expected = hrac().GetVyslednaPozice();
    EXPECT_NEAR(flown.x, expected.x, 0.02f);
    EXPECT_NEAR(flown.y, expected.y, 0.02f);

    // The dust settles 0.1 s after the stop (the 6th frame after it reaches 1.1 s).
    driver.Step(5);
    bool moving = false;
    for (float v : DustSpeeds()) moving |= v != 0;
    EXPECT_TRUE(moving);
    driver.Step(1);
    for (float v : DustSpeeds()) EXPECT_EQ(v, 0.0f);
    // The displacement is the last launch's, also after the flight.
    EXPECT_EQ(hrac().GetVyslednaPozice(), expected);
}

TEST_F(HracTest, FightTapFiresOneShotAndLeavesTheRocketAiming) {
    BuildAndStart();
    hrac().ModFight(true);
    const Vec3 before = rocket().Position();
    const Vec3 lastLaunch = hrac().AktualniPozice();
    hrac().Tap();
    driver.Step();
    EXPECT_EQ(Count("Projektil"), 1u);
    EXPECT_EQ(scene.FindWithTag("Projektil")->Position().y > before.y, true);
    EXPECT_EQ(nastaveni().zdrojZvuku->Clip(), nastaveni().zvuky[2]);
    EXPECT_EQ(body().Velocity(), Vec2(0, 0));
    EXPECT_EQ(rocket().Position(), before);
    EXPECT_EQ(hrac().AktualniPozice(), lastLaunch);
    EXPECT_TRUE(line().Aktivni());
    EXPECT_TRUE(line().spusten);
    // No enemy ship on the course: the tap ends fight mode.
    EXPECT_FALSE(hrac().ModFight());
    // The shot ends after 1.2 s.
    driver.RunFor(1.25);
    EXPECT_EQ(Count("Projektil"), 0u);
}

TEST_F(HracTest, WarpFlightPassesThroughForTwoSeconds) {
    BuildAndStart();
    ClearCourse();
    auto& circle = *rocket().GetComponent<CircleCollider2D>();
    const Vec3 start = rocket().Position();
    udalosti().PowerUpStart(true);
    hrac().TapPowerUp();
    EXPECT_FALSE(circle.Enabled());
    EXPECT_TRUE(line().Aktivni());  // frozen, not hidden
    EXPECT_FALSE(line().spusten);
    driver.Step(119);
    EXPECT_FALSE(circle.Enabled());
    driver.Step(1);
    EXPECT_TRUE(circle.Enabled());
    EXPECT_FALSE(udalosti().PowerUpStart());
    EXPECT_TRUE(line().spusten);
    EXPECT_EQ(body().Velocity(), Vec2(0, 0));
    const float flown = (rocket().Position() - start).Length();
    EXPECT_NEAR(flown, 2 * hrac().GetVyslednaPozice().Length(), 0.05f);
}

TEST_F(HracTest, AttractionPullsAtThreeUnitsASecondWithoutOvershoot) {
    BuildAndStart();
    const Vec3 start = rocket().Position();
    const Vec3 target = start + Vec3{0, 2, 0};
    hrac().Pritah(target);
    EXPECT_FALSE(line().Aktivni());
    EXPECT_FALSE(line().rotaceHrace);
    EXPECT_FALSE(hrac().trail->ActiveSelf());
    driver.RunFor(0.5);
    EXPECT_NEAR(rocket().Position().y - start.y, 1.5f, 0.06f);
    driver.RunFor(1.0);
    EXPECT_EQ(rocket().Position(), target);
}

TEST_F(HracTest, FirstTapOfTheTutorialHidesItsHints) {
    Build();  // "Tu" 0: first round ever
    StartRound();
    ASSERT_TRUE(hrac().tap->ActiveSelf());
    ASSERT_TRUE(hrac().tutorialLine->ActiveSelf());
    hrac().Tap();
    EXPECT_FALSE(hrac().tap->ActiveSelf());
    EXPECT_FALSE(hrac().tutorialLine->ActiveSelf());
}

}  // namespace
}  // namespace kes
