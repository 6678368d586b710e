// The rocket's contacts by tag, and the round's restart, continue and new game.
#include <gtest/gtest.h>

#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "support/game_fixture.h"

namespace kes {
namespace {

class KontaktyTest : public test::GameFixture {
protected:
    // Something tagged `tag` right where the rocket rests, touched on the next physics step.
    Entity& Touch(const char* tag) {
        Entity& e = scene.CreateEntity(tag);
        e.Tag(tag);
        e.Position(rocket().Position());
        e.AddComponent<CircleCollider2D>(0.3f);
        return e;
    }
    // An obstacle meets the rocket where it is, and is cleared away after the crash.
    void Crash() {
        Entity& e = Touch("Prekazka");
        driver.Step(2);
        scene.Destroy(e);
        driver.Step();
    }
};

TEST_F(KontaktyTest, ObstacleEndsTheRoundAndTakesTheStageBack) {
    BuildAndStart();
    ClearCourse();
    udalosti().Tap();  // the stage of this flight is counted at once
    ASSERT_EQ(score().GetScore(), 1);
    driver.RunFor(0.2);
    ASSERT_TRUE(nastaveni().motory->IsPlaying());
    Touch("Prekazka");
    driver.Step(2);
    EXPECT_FALSE(rocket().ActiveSelf());
    EXPECT_FALSE(nastaveni().motory->IsPlaying());  // the flight is over, and its engine
    EXPECT_EQ(score().GetScore(), 0);
    EXPECT_TRUE(ui().GameOver());
    EXPECT_FALSE(udalosti().Tlacitko());
    EXPECT_EQ(device.Vibrations(), 1);
    EXPECT_NE(scene.Find("Exploze(Clone)"), nullptr);
    EXPECT_NE(scene.Find("Vlna(Clone)"), nullptr);
    std::vector<Particle> dust;
    const int n = hrac().pozadiParticleParallax->GetParticles(dust);
    for (int i = 0; i < n; ++i) EXPECT_EQ(dust[static_cast<size_t>(i)].velocity.y, 0.0f);
    // The effects expire: the shock wave after 2.2 s, the explosion after 5 s.
    driver.RunFor(2.3);
    EXPECT_EQ(scene.Find("Vlna(Clone)"), nullptr);
    EXPECT_NE(scene.Find("Exploze(Clone)"), nullptr);
    driver.RunFor(2.8);
    EXPECT_EQ(scene.Find("Exploze(Clone)"), nullptr);
}

// A crash takes back the point its launch counted, and only that: a planet flight counted
// none, and a rocket hit again after a continue, before it launched, has none to give back.
TEST_F(KontaktyTest, ACrashTakesBackOnlyThePointItsLaunchCounted) {
    store.SetInt("bestScore", 20);
    store.SetInt("PocetPlanet", 3);
    store.SetInt("PocetRobotu", 5);
    BuildAndStart();
    ClearCourse();
    score().SetScore(22);  // a record round
    ASSERT_EQ(store.GetInt("bestScore"), 22);
    random.PushInts({1});  // the roll: this flight finds a planet
    udalosti().Tap();
    ASSERT_TRUE(generator().GenerovatPlanetu());
    driver.RunFor(0.3);
    random.PushInts({0});  // no second chance
    Crash();
    EXPECT_EQ(score().GetScore(), 22);
    EXPECT_EQ(store.GetInt("bestScore"), 22);
    // The discovery is dropped: the flight after the continue is an ordinary one.
    EXPECT_FALSE(generator().GenerovatPlanetu());
    hrac().Continue();
    driver.Step();
    random.PushInts({0});  // the roll: no planet
    udalosti().Tap();
    EXPECT_EQ(score().GetScore(), 23);
    EXPECT_EQ(Count("Score"), 1u);
    driver.RunFor(0.3);
    random.PushInts({0});
    Crash();
    EXPECT_EQ(score().GetScore(), 22);
    EXPECT_EQ(store.GetInt("bestScore"), 22);
    // Hit again at the launch point before any launch: nothing more comes off.
    hrac().Continue();
    driver.Step();
    random.PushInts({0});
    Crash();
    EXPECT_EQ(score().GetScore(), 22);
    EXPECT_EQ(store.GetInt("bestScore"), 22);
    driver.RunFor(1.5);
    EXPECT_EQ(Count("Planeta"), 0u);
}

TEST_F(KontaktyTest, VibrationSwitchedOffStaysStill) {
    store.SetInt("Vibrace", 1);
    BuildAndStart();
    Touch("Prekazka");
    driver.Step(2);
    EXPECT_FALSE(rocket().ActiveSelf());
    EXPECT_EQ(device.Vibrations(), 0);
}

TEST_F(KontaktyTest, StarIsCollectedWithoutDisturbingTheFlight) {
    BuildAndStart();
    ClearCourse();
    odmeny().Multiplikator(3);
    udalosti().Tap();
    const Vec2 velocity = rocket().GetComponent<Rigidbody2D>()->Velocity();
    Touch("Star");
    driver.Step(2);
    EXPECT_EQ(Count("Star"), 0u);
    EXPECT_EQ(store.GetInt("stars"), 3);
    EXPECT_EQ(nastaveni().zdrojZvuku->Clip(), nastaveni().zvuky[3]);
    EXPECT_NE(scene.Find("StarEfekt(Clone)"), nullptr);
    EXPECT_TRUE(rocket().ActiveSelf());
    EXPECT_EQ(rocket().GetComponent<Rigidbody2D>()->Velocity(), velocity);
}

TEST_F(KontaktyTest, EnemyShotEndsTheRoundAndClearsEveryEnemyShot) {
    BuildAndStart();
    score().SetScore(3);
    Touch("EnemyProjektil");
    Entity& far = scene.CreateEntity("far");
    far.Tag("EnemyProjektil");
    far.Position({30, 30, 0});
    driver.Step(2);
    EXPECT_EQ(Count("EnemyProjektil"), 0u);
    EXPECT_FALSE(rocket().ActiveSelf());
    EXPECT_EQ(score().GetScore(), 3);  // no stage taken back
    EXPECT_TRUE(ui().GameOver());
}

TEST_F(KontaktyTest, ShipContactEndsTheAttractionFirst) {
    BuildAndStart();
    hrac().Pritah(rocket().Position() + Vec3{0, 1, 0});
    hrac().Pritah1(true);
    Touch("EnemyShipRodic");
    driver.Step(2);
    EXPECT_FALSE(hrac().pritah2);
    EXPECT_FALSE(hrac().Pritah1());
    EXPECT_FALSE(rocket().ActiveSelf());
    EXPECT_TRUE(ui().GameOver());
}

TEST_F(KontaktyTest, BackgroundTriggerLeapfrogsAndUnknownTagsDoNothing) {
    BuildAndStart();
    Touch("Planeta");
    Touch("Prekazka_rodic");
    driver.Step(2);
    EXPECT_TRUE(rocket().ActiveSelf());
    EXPECT_FALSE(hrac().pozadiZmena);
    // The real trigger, brought to the rocket.
    bg().next->Position(rocket().Position());
    driver.Step(2);
    EXPECT_TRUE(hrac().pozadiZmena);
    EXPECT_GT(bg().next->Position().y, rocket().Position().y + 20);
}

TEST_F(KontaktyTest, AWarpFlightPastTheBackgroundTriggerStillLeapfrogs) {
    BuildAndStart();
    ClearCourse();
    const float trigger = bg().next->Position().y;  // 26.4 after the start
    // Well past it with the collider off, as the warp flight goes.
    rocket().GetComponent<CircleCollider2D>()->Enabled(false);
    rocket().Position({0, trigger + 3, 0});
    driver.Step(2);
    EXPECT_TRUE(hrac().pozadiZmena);
    EXPECT_GT(bg().next->Position().y, trigger + 20);
}

TEST_F(KontaktyTest, ContinueResumesAtTheLastLaunchPointForARisingPrice) {
    store.SetInt("PocetRobotu", 3);
    BuildAndStart();
    ClearCourse();
    const Vec3 launch = rocket().Position();
    udalosti().Tap();
    driver.RunFor(0.3);
    Crash();
    ASSERT_FALSE(rocket().ActiveSelf());
    ASSERT_EQ(Count("Score"), 1u);

    hrac().Continue();
    driver.Step();
    EXPECT_TRUE(rocket().ActiveSelf());
    EXPECT_EQ(rocket().Position(), launch);
    EXPECT_TRUE(udalosti().Tlacitko());
    EXPECT_TRUE(line().Aktivni());
    EXPECT_TRUE(line().rotaceHrace);
    EXPECT_EQ(Count("Score"), 0u);  // the failed flight's label is gone
    EXPECT_EQ(store.GetInt("PocetRobotu"), 2);
    EXPECT_EQ(hrac().PocetPokracovani(), 2);

    // A second crash costs 2 robots; a third, 3, is refused with a vibration.
    Crash();
    hrac().Continue();
    driver.Step();
    EXPECT_EQ(store.GetInt("PocetRobotu"), 0);
    Crash();
    const int vibrations = device.Vibrations();
    hrac().Continue();
    EXPECT_FALSE(rocket().ActiveSelf());
    EXPECT_EQ(device.Vibrations(), vibrations + 1);
    EXPECT_EQ(hrac().PocetPokracovani(), 3);
    // With no label left to remove the continue says so in the debug log and goes on.
    hrac().ContinueStart();
    EXPECT_TRUE(rocket().ActiveSelf());
    EXPECT_EQ(device.LogLines().back(), "Vyjimka - restart score ukazatelu");
    // A new round resets the price.
    hrac().RestartGame();
    driver.RunFor(0.6);
    hrac().NewGame();
    EXPECT_EQ(hrac().PocetPokracovani(), 1);
    EXPECT_EQ(odmeny().cenaPokracovani->String(), "1 / 0");
}

TEST_F(KontaktyTest, RestartPutsRocketCameraAndCourseBack) {
    BuildAndStart();
    udalosti().Tap();
    driver.RunFor(1.5);
    // Seized by a ship when something else ended the round.
    hrac().Pritah(rocket().Position() + Vec3{0, 3, 0});
    hrac().Pritah1(true);
    Crash();
    hrac().RestartGame();
    driver.Step();
    EXPECT_FALSE(hrac().Pritah1());
    EXPECT_FALSE(hrac().pritah2);
    EXPECT_TRUE(rocket().ActiveSelf());
    EXPECT_EQ(rocket().Position(), Vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(rocket().Rotation(), 45);
    EXPECT_FALSE(hrac().trail->ActiveSelf());
    EXPECT_FALSE(hrac().pozadiZmena);
    EXPECT_FALSE(line().rotaceHrace);
    for (const char* tag :
         {"Prekazka_rodic", "Score", "bonusCoin", "EnemyShipRodic", "Miss", "Planeta"})
        EXPECT_EQ(Count(tag), 0u) << tag;
}

TEST_F(KontaktyTest, TutorialRoundWaitsOnAStillAimOverTheFixedObstacle) {
    Build();  // "Tu" is 0
    ui().StartGame();
    hrac().NewGame();
    EXPECT_TRUE(line().Aktivni());
    EXPECT_FALSE(line().spusten);
    EXPECT_NEAR(line().miridlo->Rotation(), 0.851f, 0.001f);
    ASSERT_EQ(Count("Prekazka_rodic"), 1u);
    EXPECT_EQ(scene.FindWithTag("Prekazka_rodic")->Name(), "Prvni brana(Clone)");
    // The rocket rests at 45 degrees, so the wait ends at once; the gate is open.
    EXPECT_TRUE(hrac().tap->ActiveSelf());
    EXPECT_TRUE(hrac().tutorialLine->ActiveSelf());
    driver.RunFor(2.0);
    EXPECT_NEAR(line().miridlo->Rotation(), 0.851f, 0.001f);  // it does not swing
    // The tutorial's aim flies through the gap: one point, and "Tu" is written.
    udalosti().Tap();
    driver.RunFor(1.2);
    EXPECT_TRUE(rocket().ActiveSelf());
    EXPECT_EQ(score().GetScore(), 1);
    EXPECT_EQ(store.GetInt("Tu"), 1);
}

TEST_F(KontaktyTest, TutorialWaitHoldsTheGateUntilTheRocketStandsUpright) {
    Build();
    rocket().Rotation(60);
    udalosti().Tlacitko(false);
    hrac().NewGame();
    driver.RunFor(0.3);
    EXPECT_FALSE(udalosti().Tlacitko());
    EXPECT_FALSE(hrac().tap->ActiveSelf());
    rocket().Rotation(-314);  // 46 degrees
    driver.Step(2);
    EXPECT_TRUE(udalosti().Tlacitko());
}

TEST_F(KontaktyTest, SecondNewGameWithinHalfASecondIsIgnored) {
    store.SetInt("Tu", 1);
    Build();
    hrac().NewGame();
    driver.Step();
    const size_t stages = Count("Prekazka_rodic") + Count("EnemyShipRodic");
    driver.RunFor(0.4);
    hrac().NewGame();
    driver.Step();
    EXPECT_EQ(Count("Prekazka_rodic") + Count("EnemyShipRodic"), stages);
    driver.RunFor(0.2);
    hrac().Pritah1(true);  // left over from a round that ended while seized
    hrac().NewGame();
    driver.Step();
    EXPECT_EQ(Count("Prekazka_rodic") + Count("EnemyShipRodic"), stages + 1);
    EXPECT_FALSE(hrac().Pritah1());
}

}  // namespace
}  // namespace kes
