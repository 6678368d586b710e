// A fight stage end to end through the real scene: shots, hits, the win and the rocket's own
// launch, the miss with its beam and crash, continues, lives, dropped stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fight/enemy_ship.h"
#include "fight/power_up_system.h"
#include "platform/physics/rigidbody2d.h"
#include "support/game_fixture.h"

namespace kes {
namespace {

class FightTest : public test::GameFixture {
protected:
    // A round at score s with the fight stage of that score laid out ahead.
    void FightAt(int s) {
        store.SetInt("PocetRobotu", 5);
        BuildAndStart();
        ClearCourse();
        score().SetScore(s - score().GetScore());
        generator().Generovat();
        udalosti().Tlacitko(true);
        driver.Step();  // the ships' start hooks
    }
    // Freezes the aim at `degrees` (positive turns left), so shots go where a test wants.
    void Aim(float degrees) {
        line().spusten = false;
        line().miridlo->Rotation(degrees);
    }
    // The aim that points at a ship.
    void AimAt(const Entity& ship) {
        const Vec3 d = ship.Position() - rocket().Position();
        Aim(-std::atan2(d.x, d.y) * kRadToDeg);
    }
    // A tap of the round, then long enough for the shot to land and the gate to reopen.
    void Shoot() {
        udalosti().Tap();
        driver.RunFor(0.45);
    }
    std::vector<Entity*> Ships() { return scene.FindAllWithTag("EnemyShipRodic"); }
    EnemyShip& ShipOf(Entity& root) { return *root.Children()[0]->GetComponent<EnemyShip>(); }
    void SeizedThenDestroyed(bool emp);
};

TEST_F(FightTest, OneShipFallsToThreeHitsThenTheRocketFliesOn) {
    FightAt(5);
    ASSERT_EQ(Ships().size(), 1u);
    EXPECT_EQ(fight().Cil(), 1);
    EnemyShip& ship = ShipOf(*Ships()[0]);
    EXPECT_EQ(ship.zivoty, 3);
    Aim(0);
    const Vec3 start = rocket().Position();
    Shoot();
    EXPECT_TRUE(hrac().ModFight());
    EXPECT_EQ(ship.zivoty, 2);
    EXPECT_EQ(score().GetScore(), 5);  // firing does not count
    EXPECT_EQ(rocket().Position(), start);
    Shoot();
    driver.RunFor(0.45);  // the bar shrinks over half a second from the hit
    // The last frame of the shrinking leaves it a hair above one life (it is not written again).
    EXPECT_NEAR(ship.healthBar->LocalScale().x, 1.0f / 3, 0.01f);
    udalosti().Tap();
    // The shot needs 0.35 s to reach the ship, 4.5 units ahead.
    driver.RunFor(0.4);
    EXPECT_EQ(Ships().size(), 0u);
    EXPECT_TRUE(fight().PoZniceni1());
    EXPECT_FALSE(udalosti().Tlacitko());
    // One second after the last hit the rocket launches itself and the stage counts.
    driver.RunFor(0.9);
    EXPECT_EQ(rocket().GetComponent<Rigidbody2D>()->Velocity(), Vec2(0, 0));
    driver.RunFor(0.2);
    EXPECT_NE(rocket().GetComponent<Rigidbody2D>()->Velocity(), Vec2(0, 0));
    EXPECT_EQ(score().GetScore(), 6);
    EXPECT_FALSE(hrac().ModFight());
    EXPECT_FALSE(fight().PoZniceni1());
}

// The gate may stand open when the last ship falls (here a shot's own routine opened it while
// the EMP's missile flew). A tap between the win and the rocket's own launch does nothing: the
// stage is counted once, by that launch.
TEST_F(FightTest, ATapRightAfterTheWinIsIgnored) {
    store.SetInt("PocetEMP", 1);
    FightAt(5);
    Aim(0);
    udalosti().Tap();
    driver.RunFor(0.1);
    rocket().GetComponent<PowerUpSystem>()->Tlacitko();
    int frames = 0;
    while (!Ships().empty() && frames++ < 300) driver.Step();
    ASSERT_TRUE(Ships().empty());
    udalosti().Tap();
    driver.Step();
    EXPECT_EQ(Count("Projektil"), 0u);
    EXPECT_EQ(score().GetScore(), 5);
    driver.RunFor(2.5);
    EXPECT_EQ(score().GetScore(), 6);
}

TEST_F(FightTest, TwoShipsCountTowardOneTarget) {
    FightAt(10);
    auto ships = Ships();
    ASSERT_EQ(ships.size(), 2u);
    EXPECT_EQ(fight().Cil(), 2);
    AimAt(*ships[0]);
    for (int i = 0; i < 3; ++i) Shoot();
    EXPECT_EQ(Ships().size(), 1u);
    EXPECT_EQ(fight().pocet, 1);
    EXPECT_FALSE(fight().PoZniceni1());
    EXPECT_TRUE(udalosti().Tlacitko());  // the fight goes on
    AimAt(*Ships()[0]);
    for (int i = 0; i < 3; ++i) Shoot();
    EXPECT_EQ(Ships().size(), 0u);
    EXPECT_TRUE(fight().PoZniceni1());
    EXPECT_EQ(fight().Cil(), 0);
}

TEST_F(FightTest, AMissSetsABeamOnTheRocketAndAContinueUndoesIt) {
    FightAt(5);
    Entity& root = *Ships()[0];
    EnemyShip& ship = ShipOf(root);
    Aim(25);               // wide of the ship
    random.PushInts({0});  // the ship that seizes the rocket (the only one)
    udalosti().Tap();
    driver.RunFor(0.6);
    EXPECT_TRUE(fight().Minul1());
    EXPECT_TRUE(ship.Papr());
    EXPECT_TRUE(ship.paprsek->ActiveSelf());
    EXPECT_TRUE(hrac().Pritah1());
    EXPECT_FALSE(udalosti().Tlacitko());
    // The shot reaches the detector 0.45 s after the tap; 0.6 s later the pull starts, at 3 units
    // per second.
    driver.RunFor(0.5);
    const Vec3 before = rocket().Position();
    driver.RunFor(0.5);
    EXPECT_NEAR((rocket().Position() - before).Length(), 1.5f, 0.1f);
    EXPECT_GT(ship.paprsek->LocalScale().y, EnemyShip::kBeamRest.y);
    // The pull ends in the ship: the round is over.
    random.PushInts({0});  // no second chance
    driver.RunFor(2.0);
    EXPECT_FALSE(rocket().ActiveSelf());
    EXPECT_FALSE(hrac().Pritah1());
    EXPECT_TRUE(ui().GameOver());

    hrac().Continue();
    driver.Step();
    EXPECT_TRUE(rocket().ActiveSelf());
    EXPECT_FALSE(fight().Minul1());
    EXPECT_FALSE(ship.Papr());
    EXPECT_FALSE(ship.paprsek->ActiveSelf());
    EXPECT_EQ(ship.GetEntity().Rotation(), 0.0f);
    EXPECT_EQ(ship.paprsek->Rotation(), 0.0f);
    EXPECT_EQ(ship.paprsek->LocalScale().x, EnemyShip::kBeamRest.x);
    EXPECT_EQ(ship.paprsek->LocalScale().y, EnemyShip::kBeamRest.y);
    EXPECT_EQ(Ships().size(), 1u);
    // The next miss is registered again.
    udalosti().Tlacitko(true);
    random.PushInts({0});
    udalosti().Tap();
    driver.RunFor(0.6);
    EXPECT_TRUE(fight().Minul1());
}

TEST_F(FightTest, AShotThatPassesAfterTheLastShipFellBringsNoBeam) {
    FightAt(5);
    EnemyShip& ship = ShipOf(*Ships()[0]);
    ship.zivoty = 1;
    Aim(0);
    hrac().ModFight(true);
    hrac().Tap();  // this one wins the fight
    driver.Step(3);
    hrac().ModFight(true);
    hrac().Tap();  // this one flies on to the miss detector
    driver.RunFor(0.8);
    EXPECT_EQ(Ships().size(), 0u);
    EXPECT_FALSE(fight().Minul1());
    EXPECT_FALSE(hrac().Pritah1());
}

// A miss lets a ship seize the rocket; when that ship is destroyed before the pull ends (a shot
// already under way, or the EMP pressed just after the missing shot), the rocket goes free as
// after a fight without a miss, and the next fight takes taps again.
void FightTest::SeizedThenDestroyed(bool emp) {
    store.SetInt("PocetEMP", 1);
    FightAt(5);
    EnemyShip& ship = ShipOf(*Ships()[0]);
    ship.zivoty = 1;
    Aim(25);                  // wide of the ship: the detector reports a miss after 0.45 s
    random.PushInts({0, 0});  // the seizing ship; no second chance
    udalosti().Tap();
    if (emp) {
        driver.RunFor(0.2);
        rocket().GetComponent<PowerUpSystem>()->Tlacitko();
        driver.RunFor(0.2);
    } else {
        driver.RunFor(0.4);
        ASSERT_TRUE(udalosti().Tlacitko());
        Aim(0);
        udalosti().Tap();  // this one destroys the ship after the miss has seized the rocket
    }
    driver.RunFor(0.1);
    ASSERT_TRUE(hrac().Pritah1());
    driver.RunFor(2.5);
    ASSERT_EQ(Ships().size(), 0u);
    EXPECT_EQ(score().GetScore(), 6);  // won: the rocket flew on by itself
    EXPECT_FALSE(hrac().Pritah1());
    EXPECT_FALSE(hrac().pritah2);
    EXPECT_FALSE(fight().Minul1());
    EXPECT_TRUE(hrac().trail->ActiveSelf());
    EXPECT_TRUE(line().Aktivni());
    EXPECT_TRUE(line().spusten);
    EXPECT_TRUE(line().rotaceHrace);
    EXPECT_TRUE(udalosti().Tlacitko());

    // The next fight: every shot opens the gate again.
    ClearCourse();
    score().SetScore(4);
    generator().Generovat();
    driver.Step();
    Aim(25);
    for (int shot = 0; shot < 2; ++shot) {
        EXPECT_TRUE(udalosti().Tlacitko()) << "shot " << shot;
        udalosti().Tap();
        driver.RunFor(0.42);
    }
    EXPECT_TRUE(udalosti().Tlacitko());
}

TEST_F(FightTest, DestroyingTheSeizingShipWithAShotFreesTheRocket) {
    SeizedThenDestroyed(false);
}

TEST_F(FightTest, DestroyingTheSeizingShipWithTheEmpFreesTheRocket) {
    SeizedThenDestroyed(true);
}

// With two ships, the seizing one destroyed by a shot under way: the fight goes on, the gate
// opens and a later miss seizes the rocket again.
TEST_F(FightTest, TheFightGoesOnWhenTheSeizingShipIsDestroyed) {
    FightAt(10);
    Entity& target = *Ships()[0];
    EnemyShip& seizer = ShipOf(target);
    seizer.zivoty = 1;
    const auto bodies = scene.FindAllWithTag("EnemyShip");
    const int index = static_cast<int>(
        std::find(bodies.begin(), bodies.end(), &seizer.GetEntity()) - bodies.begin());
    Aim(38);  // wide of both, and slow enough to reach the detector after the next tap
    random.PushInts({index});
    udalosti().Tap();
    driver.RunFor(0.4);
    ASSERT_TRUE(udalosti().Tlacitko());
    AimAt(target);
    udalosti().Tap();
    driver.RunFor(0.1);
    ASSERT_TRUE(seizer.Papr());
    driver.RunFor(0.5);
    ASSERT_EQ(Ships().size(), 1u);
    EXPECT_FALSE(hrac().Pritah1());
    EXPECT_FALSE(fight().Minul1());
    EXPECT_TRUE(line().Aktivni());
    EXPECT_TRUE(udalosti().Tlacitko());
    Aim(38);
    random.PushInts({0});
    udalosti().Tap();
    driver.RunFor(0.6);
    EXPECT_TRUE(fight().Minul1());
    EXPECT_TRUE(hrac().Pritah1());
}

TEST_F(FightTest, ShipsHaveFourLivesFromScoreSixteen) {
    FightAt(15);
    for (Entity* root : Ships()) EXPECT_EQ(ShipOf(*root).zivoty, 3);
    ClearCourse();
    score().SetScore(5);
    generator().Generovat();
    driver.Step();
    ASSERT_EQ(Ships().size(), 3u);
    for (Entity* root : Ships()) EXPECT_EQ(ShipOf(*root).zivoty, 4);
}

TEST_F(FightTest, DestroyedShipsDropTwoStarsAboutHalfTheTime) {
    FightAt(15);
    ClearCourse();
    int withStars = 0;
    const int kShips = 200;
    for (int i = 0; i < kShips; ++i) {
        Entity& root = scene.Instantiate(*generator().enemyShip.Get(), Vec3{0, 50, 0});
        driver.Step();
        const size_t before = Count("Star");
        ShipOf(root).Znicit();
        const size_t dropped = Count("Star") - before;
        ASSERT_TRUE(dropped == 0 || dropped == 2) << dropped;
        withStars += dropped == 2;
        for (Entity* star : scene.FindAllWithTag("Star")) scene.Destroy(*star);
        driver.Step();
    }
    EXPECT_GT(withStars, kShips * 35 / 100);
    EXPECT_LT(withStars, kShips * 65 / 100);
}

TEST_F(FightTest, EmpFiresOneMissilePerShipAndWinsTheFight) {
    store.SetInt("PocetEMP", 1);
    FightAt(15);
    auto& power = *rocket().GetComponent<PowerUpSystem>();
    ASSERT_TRUE(power.otevreno);
    EXPECT_EQ(power.typPowerUpu->String(), "EMP");
    EXPECT_EQ(power.pocetPowerUpu->String(), "1");
    power.Tlacitko();
    EXPECT_EQ(Count("raketa"), 3u);
    EXPECT_EQ(store.GetInt("PocetEMP"), 0);
    EXPECT_TRUE(power.StartPowerUp());
    EXPECT_FALSE(power.otevreno);
    EXPECT_FALSE(udalosti().Tlacitko());
    driver.RunFor(1.5);
    EXPECT_EQ(Ships().size(), 0u);
    EXPECT_EQ(Count("raketa"), 0u);
    driver.RunFor(1.0);
    EXPECT_EQ(score().GetScore(), 16);  // the rocket flew on by itself
}

TEST_F(FightTest, EmpWithNoShipIsSpentAndLaunchesNothing) {
    store.SetInt("PocetEMP", 2);
    FightAt(5);
    ClearCourse();
    auto& power = *rocket().GetComponent<PowerUpSystem>();
    power.StartPowerUp(false);
    power.Tlacitko();
    EXPECT_EQ(store.GetInt("PocetEMP"), 1);
    EXPECT_EQ(Count("raketa"), 0u);
}

// A missile keeps after a ship that lives however long the chase takes: removed early, it
// would leave the ship, and the gate the EMP closed, behind.
TEST_F(FightTest, AMissileChasesALivingShipPastAnyTimeLimit) {
    store.SetInt("PocetEMP", 1);
    FightAt(5);
    Entity& ship = *Ships()[0];
    ship.Position(ship.Position() + Vec3{0, 55, 0});  // eight seconds away
    rocket().GetComponent<PowerUpSystem>()->Tlacitko();
    driver.RunFor(7.0);
    EXPECT_EQ(Count("raketa"), 1u);
    EXPECT_EQ(Ships().size(), 1u);
    driver.RunFor(3.0);
    EXPECT_EQ(Ships().size(), 0u);
    EXPECT_EQ(Count("raketa"), 0u);
    EXPECT_EQ(score().GetScore(), 6);  // won, and the rocket flew on
}

// However the last missile ends (here taken off the course) with ships left, the gate the EMP
// closed opens again and the fight goes on with shots.
TEST_F(FightTest, TheGateReopensWhenTheLastMissileEndsWithShipsLeft) {
    store.SetInt("PocetEMP", 1);
    FightAt(10);
    rocket().GetComponent<PowerUpSystem>()->Tlacitko();
    ASSERT_EQ(Count("raketa"), 2u);
    ASSERT_FALSE(udalosti().Tlacitko());
    driver.Step();
    auto missiles = scene.FindAllWithTag("raketa");
    scene.Destroy(*missiles[0]);
    driver.Step(2);
    EXPECT_FALSE(udalosti().Tlacitko());  // one is still on its way
    scene.Destroy(*missiles[1]);
    driver.Step(2);
    EXPECT_EQ(Ships().size(), 2u);
    ASSERT_TRUE(udalosti().Tlacitko());
    udalosti().Tap();
    driver.Step();
    EXPECT_EQ(Count("Projektil"), 1u);
    EXPECT_EQ(score().GetScore(), 10);
}

TEST_F(FightTest, AMissileWhoseShipIsGoneFliesOnAndIsRemoved) {
    store.SetInt("PocetEMP", 1);
    FightAt(5);
    rocket().GetComponent<PowerUpSystem>()->Tlacitko();
    ASSERT_EQ(Count("raketa"), 1u);
    scene.Destroy(*Ships()[0]);  // taken by something else first
    driver.RunFor(0.2);
    ASSERT_EQ(Count("raketa"), 1u);
    driver.RunFor(3.0);
    EXPECT_EQ(Count("raketa"), 0u);
}

}  // namespace
}  // namespace kes
