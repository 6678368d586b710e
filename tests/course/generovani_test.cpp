// The course generator: which stage comes at which score, fights, bonus and planet stages, the
// score labels and the clearing, through the real game scene.
#include <gtest/gtest.h>

#include "fight/power_up_system.h"
#include "platform/render/text_label.h"
#include "support/game_fixture.h"

namespace kes {
namespace {

// Each test starts from a running round with a cleared course, so the counts by tag cover what the
// test itself generates.
class GenerovaniTest : public test::GameFixture {
protected:
    void SetUp() override {
        BuildAndStart();
        ClearCourse();
    }
    // SetScore adds to the current score, so the helper passes the difference: going from 5 to 10
    // passes 5.
    void AtScore(int s) { score().SetScore(s - score().GetScore()); }
    // Offsets are taken from the generator's Cil, so expected values hold wherever the course has
    // got to. The order is that of the tag search, and the caller's comparison depends on it.
    std::vector<Vec3> ShipOffsets() {
        std::vector<Vec3> out;
        for (Entity* e : scene.FindAllWithTag("EnemyShipRodic"))
            out.push_back(e->Position() - generator().Cil());
        return out;
    }
};

TEST_F(GenerovaniTest, CatalogueBandFollowsTheScore) {
    struct Case {
        int score;
        int lo, hi;  // the range drawn from
        bool start;  // from the gentle start stages
    };
    const int n = static_cast<int>(generator().seznamObjektu.size());
    // The scores sit on both sides of the band edges: 3 and 4, then 11 and 12. From 12 up the
    // range runs to the end of the list.
    const Case cases[] = {{0, 0, 4, true},    {3, 0, 4, true},    {4, 6, 13, false},
                          {11, 6, 13, false}, {12, 12, n, false}, {31, 12, n, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        AtScore(c.score);
        // The scripted draw returns the low end of the band, so the expected stage is list[lo]; at
        // score 4 that is entry 6 of seznamObjektu. The upper end is exclusive, which is why n can
        // be the list's size.
        random.PushInts({c.lo});
        generator().Generovat();
        EXPECT_TRUE(random.WasAsked(c.lo, c.hi));
        ASSERT_EQ(Count("Prekazka_rodic"), 1u);
        const std::string name = scene.FindWithTag("Prekazka_rodic")->Name();
        const auto& list = c.start ? generator().seznamObjektuStart : generator().seznamObjektu;
        EXPECT_EQ(name, list[static_cast<size_t>(c.lo)]->Name() + "(Clone)");
        EXPECT_NEAR(scene.FindWithTag("Prekazka_rodic")->Position().y, rocket().Position().y + 4.5f,
                    1e-4f);
        // Without this the next case would count two stages instead of one.
        ClearCourse();
    }
}

TEST_F(GenerovaniTest, FightStagesPlaceOneTwoOrThreeShipsAndTheMissDetector) {
    struct Case {
        int score;
        std::vector<Vec3> ships;
    };
    const Case cases[] = {{5, {{0, 0, 0}}},
                          {10, {{2, -0.5f, 0}, {-2, -0.5f, 0}}},
                          {15, {{2, -0.5f, 0}, {-2, -0.5f, 0}, {0, 0, 0}}},
                          {20, {{2, -0.5f, 0}, {-2, -0.5f, 0}, {0, 0, 0}}}};
    auto& power = *rocket().GetComponent<PowerUpSystem>();
    store.SetInt("PocetEMP", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        AtScore(c.score);
        // Each case first puts the power-up in a state unlike the one checked below, so the offer
        // must come from Generovat and not from the case before.
        power.StartPowerUp(true);
        power.Zavrit();
        // Remembering the number of draws lets the case prove that a fight stage takes nothing
        // from the random source.
        const size_t asked = random.IntRanges().size();
        generator().Generovat();
        EXPECT_EQ(ShipOffsets(), c.ships);
        // This Cil is a count, one for each ship placed, whereas generator().Cil() is a position.
        EXPECT_EQ(fight().Cil(), static_cast<int>(c.ships.size()));
        ASSERT_EQ(Count("Miss"), 1u);
        const Vec3 miss = scene.FindWithTag("Miss")->Position() - generator().Cil();
        EXPECT_NEAR(miss.y, 0.3f, 1e-4f);
        EXPECT_EQ(Count("Prekazka_rodic"), 0u);  // never a random stage as well
        EXPECT_EQ(random.IntRanges().size(), asked);
        EXPECT_FALSE(power.StartPowerUp());  // the EMP is offered
        EXPECT_TRUE(power.otevreno);
        EXPECT_EQ(power.typPowerUpu ? power.typPowerUpu->String() : "EMP", "EMP");
        ClearCourse();
    }
}

TEST_F(GenerovaniTest, PlanetComesBeforeTheBonusAndBothBeforeAFight) {
    // Both requests are made at 44. The first Generovat serves the planet and leaves the bonus
    // pending, so it is still there at 45, where a fight would be due.
    AtScore(44);
    generator().GenerovatPlanetu(true);
    generator().GenerovatScoreBonus(true);
    generator().Generovat();
    EXPECT_EQ(Count("Planeta"), 1u);
    EXPECT_NEAR(scene.FindWithTag("Planeta")->Position().y - generator().Cil().y, -1.5f, 1e-4f);
    EXPECT_EQ(Count("bonusCoin"), 0u);
    EXPECT_EQ(store.GetInt("NewPlanet"), 1);
    // At 45 the pending bonus takes the fight's place: no ship, no detector, Cil kept.
    AtScore(45);
    // 7 is a marker: a fight would overwrite it with its number of ships, so finding 7 afterwards
    // shows that none was set up.
    fight().Cil(7);
    generator().Generovat();
    EXPECT_EQ(Count("bonusCoin"), 1u);
    EXPECT_EQ(Count("EnemyShipRodic"), 0u);
    EXPECT_EQ(Count("Miss"), 0u);
    EXPECT_EQ(fight().Cil(), 7);
    // Placing the bonus used up the request, so it is not repeated at the next stage.
    EXPECT_FALSE(generator().GenerovatScoreBonus());
}

TEST_F(GenerovaniTest, ScoreLabelsMarkLandingsInTheRoundsLook) {
    generator().ObnoveniPozic();
    const Vec3 base = rocket().Position();
    score().bestScore = 50;  // a round below the best
    AtScore(3);
    generator().GenerovatScore({1, 6, 0});
    ASSERT_EQ(Count("Score"), 1u);
    Entity& label = *scene.FindWithTag("Score");
    EXPECT_EQ(label.Position(), base + Vec3(1, 4.75f, 0));
    EXPECT_EQ(label.Name(), "ScoreText(Clone)");
    EXPECT_EQ(label.GetComponent<TextLabel>()->Text(), "3");
    // A planet flight only moves the base point on.
    generator().GenerovatPlanetu(true);
    generator().GenerovatScore({0, 6, 0});
    EXPECT_EQ(Count("Score"), 1u);
    generator().GenerovatPlanetu(false);
    // A new best switches to the record look.
    score().best = true;
    generator().GenerovatScore({0, 6, 0});
    EXPECT_EQ(scene.FindAllWithTag("Score").back()->Name(), "ScoreRecordText(Clone)");
    // Three calls have each raised the height by 4.75, and 3 * 4.75 = 14.25. The planet call
    // counts although it placed no label.
    EXPECT_NEAR(scene.FindAllWithTag("Score").back()->Position().y, base.y + 14.25f, 1e-4f);
}

TEST_F(GenerovaniTest, ClearingRemovesTheCourseButKeepsAPendingBonus) {
    AtScore(5);
    generator().Generovat();
    generator().GenerovatScore({0, 6, 0});
    generator().GenerovatPlanetu(true);
    // The score is still 5, but the planet request takes precedence, so this adds a planet and not
    // a second fight.
    generator().Generovat();
    AtScore(7);
    generator().Generovat();
    // Both requests are pending when the course is cleared, which shows that clearing drops the
    // planet's and keeps the bonus's.
    generator().GenerovatScoreBonus(true);
    generator().GenerovatPlanetu(true);
    generator().RestartPrekazek();
    // Removal is complete only after a frame, so the counts wait for one step.
    driver.Step();
    for (const char* tag :
         {"Prekazka_rodic", "Score", "bonusCoin", "EnemyShipRodic", "Miss", "Planeta"})
        EXPECT_EQ(Count(tag), 0u) << tag;
    EXPECT_FALSE(generator().GenerovatPlanetu());
    EXPECT_TRUE(generator().GenerovatScoreBonus());
}

TEST_F(GenerovaniTest, RemovingTheNewestLabelOrLoggingThatThereIsNone) {
    // With no label to remove, the call writes one log line and carries on. The count is still 1
    // at the end, so a successful removal logs nothing.
    generator().RestartScore();
    ASSERT_EQ(device.LogLines().size(), 1u);
    EXPECT_EQ(device.LogLines()[0], "Vyjimka - restart score ukazatelu");
    AtScore(1);
    generator().GenerovatScore({0, 6, 0});
    AtScore(2);
    generator().GenerovatScore({0, 6, 0});
    generator().RestartScore();
    driver.Step();
    ASSERT_EQ(Count("Score"), 1u);
    EXPECT_EQ(scene.FindWithTag("Score")->GetComponent<TextLabel>()->Text(), "1");
    EXPECT_EQ(device.LogLines().size(), 1u);
}

}  // namespace
}  // namespace kes
