// The round events: the tap gate, the mode of each tap, the planet roll, the bonus flag, the
// landing and the warp sequence, through the real game scene.
#include <gtest/gtest.h>

#include "fight/power_up_system.h"
#include "platform/render/camera.h"
#include "support/game_fixture.h"

namespace kes {
namespace {

class UdalostiTest : public test::GameFixture {
protected:
    // Puts the round at score s with the gate open (the generator and labels see s).
    void AtScore(int s) {
        score().SetScore(s - score().GetScore());
        udalosti().Tlacitko(true);
    }
    float Zoom() { return game.camera->GetComponent<Camera>()->OrthographicSize(); }
};

TEST_F(UdalostiTest, GateOpensAtTheLandingAndEveryTapClosesIt) {
    BuildAndStart();
    ASSERT_TRUE(udalosti().Tlacitko());  // opened 0.5 s after the start
    ClearCourse();
    const Vec3 start = rocket().Position();

    udalosti().Tap();
    EXPECT_FALSE(udalosti().Tlacitko());
    EXPECT_EQ(score().GetScore(), 1);
    // A tap while closed changes nothing.
    udalosti().Tap();
    EXPECT_FALSE(udalosti().Tlacitko());
    EXPECT_EQ(score().GetScore(), 1);
    EXPECT_EQ(Count("Score"), 1u);  // the label where the rocket will land

    // Zoom out linear over the flight, landing 1 s after the tap reopens the gate and zooms in.
    driver.Step(30);
    EXPECT_NEAR(Zoom(), 5.5f, 0.02f);
    driver.Step(29);
    EXPECT_FALSE(udalosti().Tlacitko());
    driver.Step(1);
    EXPECT_TRUE(udalosti().Tlacitko());
    EXPECT_NEAR(Zoom(), 6.0f, 0.05f);  // the zoom back has just begun
    driver.RunFor(0.5);
    EXPECT_NEAR(Zoom(), 5.5f, 0.03f);
    driver.RunFor(0.55);
    EXPECT_FLOAT_EQ(Zoom(), 5.0f);
    // The next stage stands 4.5 above the landing point.
    EXPECT_NEAR(generator().Cil().y, rocket().Position().y + 4.5f, 1e-4f);
    EXPECT_GT(rocket().Position().y, start.y + 5);
}

TEST_F(UdalostiTest, TapModeFollowsTheScore) {
    struct Case {
        int score;
        bool fightBefore;
        bool fightAfter;
    };
    // A positive multiple of 5 fires; 1 leaves the mode as it was (and makes the warp offer).
    const Case cases[] = {{0, true, false},  {1, true, true},  {1, false, false},
                          {4, true, false},  {5, false, true}, {10, false, true},
                          {15, false, true}, {16, true, false}};
    BuildAndStart();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        hrac().RestartGame();
        AtScore(c.score);
        hrac().ModFight(c.fightBefore);
        // A ship on the course keeps fight mode from being cleared by the tap itself.
        Entity& ship = scene.Instantiate(*generator().enemyShip.Get(), Vec3{0, 40, 0});
        udalosti().Tap();
        EXPECT_EQ(hrac().ModFight(), c.fightAfter);
        if (c.score == 1) {
            EXPECT_TRUE(rocket().GetComponent<PowerUpSystem>()->StartPowerUp());
        }
        scene.Destroy(ship);
        udalosti().GameOver();
        driver.Step();
    }
}

TEST_F(UdalostiTest, FightShotReopensTheGateAfterFourTenthsUnlessHeld) {
    BuildAndStart();
    struct Case {
        bool pritah;
        bool poZniceni;
        bool opens;
    };
    const Case cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        AtScore(5);
        Entity& ship = scene.Instantiate(*generator().enemyShip.Get(), Vec3{0, 40, 0});
        hrac().Pritah1(c.pritah);
        fight().PoZniceni1(c.poZniceni);
        const int before = score().GetScore();
        udalosti().Tap();
        EXPECT_EQ(score().GetScore(), before);  // firing does not count
        driver.Step(23);
        EXPECT_FALSE(udalosti().Tlacitko());
        driver.Step(2);
        EXPECT_EQ(udalosti().Tlacitko(), c.opens);
        scene.Destroy(ship);
        hrac().Pritah1(false);
        fight().PoZniceni1(false);
        driver.Step();
    }
}

TEST_F(UdalostiTest, PlanetRollOnlyWhereAPlanetMayFall) {
    BuildAndStart();
    struct Case {
        int score;
        bool rolled;
    };
    // Remainders 0, 1, 4 of 5 and multiples of 12 never roll.
    const Case cases[] = {{2, true},   {3, true},   {7, true},   {4, false}, {6, false},
                          {10, false}, {12, false}, {24, false}, {13, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        score().SetScore(c.score - score().GetScore());
        const size_t asked = random.IntRanges().size();
        if (c.rolled) random.PushInts({0});  // not a planet, so the point counts
        const int before = score().GetScore();
        udalosti().Let();
        bool drew = false;
        for (size_t i = asked; i < random.IntRanges().size(); ++i)
            drew |= random.IntRanges()[i] == ScriptedRandom::IntRange{0, 5};
        EXPECT_EQ(drew, c.rolled);
        EXPECT_EQ(score().GetScore(), before + 1);
        udalosti().GameOver();
    }
}

TEST_F(UdalostiTest, PlanetFlightKeepsTheScoreAndRunsTheDialog) {
    store.SetInt("PocetPlanet", 3);  // later planets: 1 in 100
    BuildAndStart();
    AtScore(2);
    random.PushInts({1});  // the roll: a planet
    udalosti().Tap();
    EXPECT_TRUE(random.WasAsked(0, 100));
    EXPECT_EQ(score().GetScore(), 2);
    EXPECT_TRUE(generator().GenerovatPlanetu());
    EXPECT_EQ(Count("Score"), 0u);  // no label on a planet flight
    driver.RunFor(1.0);
    EXPECT_EQ(Count("Planeta"), 1u);
    EXPECT_FALSE(udalosti().Tlacitko());
    EXPECT_EQ(store.GetInt("NewPlanet"), 1);
    // The notice tells the player why the round holds still.
    Entity* notice = udalosti().novaPlaneta.Get();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->ActiveInHierarchy());
    driver.RunFor(2.9);
    EXPECT_FALSE(udalosti().Tlacitko());  // the dialog keeps taps closed for 3 s
    driver.RunFor(0.15);
    EXPECT_TRUE(udalosti().Tlacitko());
    EXPECT_FALSE(notice->ActiveInHierarchy());
}

TEST_F(UdalostiTest, BonusFlagAtMultiplesOfElevenThatAreNotFights) {
    BuildAndStart();
    for (int s : {0, 11, 22, 33, 44, 55, 66, 110}) {
        SCOPED_TRACE(s);
        generator().GenerovatScoreBonus(false);
        AtScore(s);
        Entity& ship = scene.Instantiate(*generator().enemyShip.Get(), Vec3{0, 40, 0});
        udalosti().Tap();
        EXPECT_EQ(generator().GenerovatScoreBonus(), s != 0 && s % 55 != 0);
        scene.Destroy(ship);
        udalosti().GameOver();
        driver.Step();
    }
}

// At 45 (and 55k + 45) the coin bonus takes the fight stage's place: no ship, so the tap there
// flies through the bonus, counts one point and lays the next stage ahead of the new landing.
TEST_F(UdalostiTest, AFightStageTakenByTheCoinBonusIsFlownThrough) {
    BuildAndStart();
    ClearCourse();
    AtScore(44);
    udalosti().Tap();
    driver.RunFor(1.05);
    ASSERT_EQ(score().GetScore(), 45);
    ASSERT_EQ(Count("bonusCoin"), 1u);
    ASSERT_EQ(Count("EnemyShipRodic"), 0u);
    const float bonusY = scene.FindWithTag("bonusCoin")->Position().y;
    const Vec3 start = rocket().Position();
    udalosti().Tap();
    driver.Step();
    EXPECT_FALSE(hrac().ModFight());
    EXPECT_EQ(Count("Projektil"), 0u);
    EXPECT_EQ(score().GetScore(), 46);
    driver.RunFor(1.05);
    EXPECT_GT(rocket().Position().y, start.y + 4);
    EXPECT_GT(generator().Cil().y, bonusY + 4);
    EXPECT_EQ(score().GetScore(), 46);
}

TEST_F(UdalostiTest, GameOverDropsEveryPendingStep) {
    BuildAndStart();
    udalosti().Tap();
    driver.RunFor(0.3);
    udalosti().GameOver();
    const size_t stages = Count("Prekazka_rodic");
    driver.RunFor(1.5);
    EXPECT_FALSE(udalosti().Tlacitko());
    EXPECT_EQ(Count("Prekazka_rodic"), stages);  // no landing laid out a stage
    EXPECT_FLOAT_EQ(rig().vzdalenostCil, 5.0f);
}

TEST_F(UdalostiTest, WarpStartCountsOnePlusKAndLaysOutTwoStages) {
    BuildAndStart();
    ClearCourse();
    AtScore(1);
    const float startY = rocket().Position().y;
    udalosti().PowerUpStart(true);
    udalosti().Tap();
    EXPECT_EQ(score().GetScore(), 2);  // the stage of the tap itself
    driver.RunFor(1.5);
    EXPECT_FALSE(udalosti().Tlacitko());
    random.PushInts({5, 5, 4});  // k: multiples of 5 are drawn again
    driver.RunFor(0.5);
    EXPECT_EQ(score().GetScore(), 6);
    // The second label marks two flight lengths on (the first has scrolled past by now).
    const float flight = hrac().GetVyslednaPozice().y;
    ASSERT_GE(Count("Score"), 1u);
    EXPECT_NEAR(scene.FindAllWithTag("Score").back()->Position().y, startY + 2 * flight - 1.25f,
                0.15f);
    EXPECT_EQ(Count("Prekazka_rodic") + Count("EnemyShipRodic") + Count("bonusCoin"), 2u);
    driver.RunFor(0.25);
    EXPECT_FALSE(udalosti().Tlacitko());
    driver.RunFor(0.1);
    EXPECT_TRUE(udalosti().Tlacitko());
    EXPECT_FALSE(udalosti().PowerUpStart());
}

}  // namespace
}  // namespace kes
