// A planet's production over real time, as the planets screen shows it and a tap collects it,
// driven by the manual clock.
#include <gtest/gtest.h>

#include <string>

#include "planets/planet_fixture.h"

namespace kes::test {
namespace {

class PlanetaTest : public PlanetFixture {};

struct Accrual {
    int level;
    int64_t after;  // seconds since the period started
    const char* shown;
    float fill;
    bool collects;  // a tap collects (else it opens the dialog)
};

class AccrualTest : public PlanetaTest, public testing::WithParamInterface<Accrual> {};

TEST_P(AccrualTest, ShowsWhatAccruedAndATapCollectsItAndStartsAnotherPeriod) {
    const Accrual& k = GetParam();
    Own(1, "U100F-1", 0, k.level, FormatDateTime(Noon().AddSeconds(kDay)));
    Build();
    OpenPlanets();
    clock.Advance(k.after);
    driver.Step();
    EXPECT_EQ(Shown(1), k.shown);
    EXPECT_NEAR(Fill(1), k.fill, 1e-3f);

    ASSERT_TRUE(TapPlanet(1));
    const float gained = xp().xp;
    if (!k.collects) {
        EXPECT_TRUE(DialogShows());
        EXPECT_FLOAT_EQ(gained, 0);
        return;
    }
    EXPECT_FALSE(DialogShows());
    EXPECT_NEAR(gained, std::stof(k.shown), 0.001f);  // what was shown, times 1
    EXPECT_EQ(store.GetString("dobaVyroby" + std::string("U100F-1")),
              FormatDateTime(clock.Now().AddSeconds(kDay)));
    // The bar drains to a tenth or less, and the new period starts from nothing.
    driver.RunFor(1);
    EXPECT_LE(Fill(1), 0.1f);
    EXPECT_EQ(Shown(1), "0 / " + std::to_string(72 * k.level));
}

INSTANTIATE_TEST_SUITE_P(Periods, AccrualTest,
                         testing::Values(Accrual{1, 10, "0.01 / 72", 0.01f / 72, false},
                                         Accrual{2, 10, "0.02 / 144", 0.02f / 144, false},
                                         Accrual{3, 10, "0.02 / 216", 0.02f / 216, false},
                                         Accrual{1, 1800, "1.5 / 72", 1.5f / 72, true},
                                         Accrual{2, 1800, "3 / 144", 3.0f / 144, true},
                                         Accrual{3, 1800, "4.5 / 216", 4.5f / 216, true},
                                         Accrual{1, 12 * 3600, "36 / 72", 0.5f, true},
                                         Accrual{2, 12 * 3600, "72 / 144", 0.5f, true},
                                         Accrual{3, 12 * 3600, "108 / 216", 0.5f, true},
                                         Accrual{1, 24 * 3600, "72 / 72", 1, true},
                                         Accrual{2, 24 * 3600, "144 / 144", 1, true},
                                         Accrual{3, 24 * 3600, "216 / 216", 1, true},
                                         Accrual{1, 3 * 24 * 3600, "72 / 72", 1, true},
                                         Accrual{2, 3 * 24 * 3600, "144 / 144", 1, true},
                                         Accrual{3, 3 * 24 * 3600, "216 / 216", 1, true}));

TEST_F(PlanetaTest, CollectingAddsTheAccruedTimesTheMultiplier) {
    store.SetInt("LevelXPUpgradu", 2);  // the laboratory sets experience x3
    Own(1, "U100F-1", 0, 2, StartedAgo(1800));
    Build();
    OpenPlanets();
    ASSERT_TRUE(TapPlanet(1));
    EXPECT_FLOAT_EQ(xp().xp, 9);
}

// The entries keep what they read from the store; a level written there by anything else (a
// script's `set`, the dialog's upgrade) shows on the next frame, and so does a level of 0.
TEST_F(PlanetaTest, ALevelWrittenToTheStoreShowsOnTheNextFrame) {
    Own(1, "U100F-1", 0, 1, StartedAgo(12 * kHour));
    Own(2, "U101F-2", 0, 2, StartedAgo(12 * kHour));
    Build();
    OpenPlanets();
    driver.Step();
    EXPECT_EQ(Shown(1), "36 / 72");
    EXPECT_EQ(Shown(2), "72 / 144");
    store.SetInt("U100F-1l", 3);
    driver.Step();
    EXPECT_EQ(Shown(1), "108 / 216");
    EXPECT_NEAR(Fill(1), 0.5f, 1e-3f);
    EXPECT_EQ(Shown(2), "72 / 144");
    store.SetInt("U101F-2l", 0);
    driver.Step();
    EXPECT_FLOAT_EQ(Fill(2), 0);
    ASSERT_TRUE(TapPlanet(2));  // level 0 opens the dialog instead of collecting
    EXPECT_TRUE(DialogShows());
    EXPECT_FLOAT_EQ(xp().xp, 0);
}

// The clock turned back 2 days: the stored end lies 3 days ahead. It is brought back to one
// period and written back, nothing shows negative, and production goes on at once.
TEST_F(PlanetaTest, AClockSetBackNeitherGoesNegativeNorLocksThePlanet) {
    Own(1, "U100F-1", 0, 1, StartedAgo(0));
    Build();
    OpenPlanets();
    clock.Advance(-2 * kDay);
    driver.Step();
    EXPECT_EQ(Shown(1), "0 / 72");
    EXPECT_FLOAT_EQ(Fill(1), 0);
    EXPECT_EQ(store.GetString("dobaVyrobyU100F-1"), FormatDateTime(clock.Now().AddSeconds(kDay)));
    clock.Advance(12 * kHour);
    driver.Step();
    EXPECT_EQ(Shown(1), "36 / 72");
    ASSERT_TRUE(TapPlanet(1));
    EXPECT_FLOAT_EQ(xp().xp, 36);
}

// Set forward 2 days the period is over and full; collected then and the clock put right, the
// new period's end (3 days ahead) is brought back, so the planet fills again from now.
TEST_F(PlanetaTest, AClockSetForwardFillsThePeriodAndPutRightLocksNothing) {
    Own(1, "U100F-1", 0, 1, StartedAgo(0));
    Build();
    OpenPlanets();
    clock.Advance(2 * kDay);
    driver.Step();
    EXPECT_EQ(Shown(1), "72 / 72");
    ASSERT_TRUE(TapPlanet(1));
    EXPECT_FLOAT_EQ(xp().xp, 72);
    clock.Advance(-2 * kDay);
    driver.RunFor(1);
    EXPECT_EQ(Shown(1), "0 / 72");
    clock.Advance(kDay);
    driver.Step();
    EXPECT_EQ(Shown(1), "72 / 72");
}

class UnreadableEndTest : public PlanetaTest, public testing::WithParamInterface<const char*> {};

// A period end that cannot be read counts as over: the capacity can be collected.
TEST_P(UnreadableEndTest, CountsAsOverAndTheCapacityIsCollected) {
    Own(1, "U100F-1", 0, 1);
    store.SetString("dobaVyrobyU100F-1", GetParam());
    Build();
    OpenPlanets();
    clock.Advance(1);
    driver.Step();
    EXPECT_EQ(Shown(1), "72 / 72");
    ASSERT_TRUE(TapPlanet(1));
    EXPECT_FLOAT_EQ(xp().xp, 72);
}

INSTANTIATE_TEST_SUITE_P(Texts, UnreadableEndTest,
                         testing::Values("", "tomorrow", "13/45/2027 99:00:00", "01/01/2027 25:00",
                                         "\xff\xfe"));

TEST_F(PlanetaTest, ALevelZeroPlanetOpensTheDialogAndEndsTheFirstPlanetHint) {
    store.SetInt("NewPlanet", 1);
    Own(1, "U100F-1", 0, 0);
    Build();
    OpenPlanets();
    ASSERT_TRUE(Shows(ui().tapNewPlanet));
    EXPECT_EQ(Shown(1), "");
    EXPECT_FLOAT_EQ(Fill(1), 0);
    ASSERT_TRUE(TapPlanet(1));
    EXPECT_TRUE(DialogShows());
    EXPECT_FALSE(Shows(ui().tapNewPlanet));
    EXPECT_EQ(store.GetInt("NovaPlanetaTutorial"), 0);
}

// The menu's alert comes from the store, while the menu shows and the planets screen has never
// been opened; a collection clears it.
TEST_F(PlanetaTest, TheMenuAlertFollowsFinishedPeriodsWhateverScreenShows) {
    Own(1, "U100F-1", 0, 1, StartedAgo(0));
    Own(2, "U200F-2", 1, 0);
    Build();
    driver.RunFor(1.1);
    EXPECT_FALSE(Alert());
    clock.Advance(kDay + 1);
    driver.RunFor(1.1);
    EXPECT_TRUE(Alert());
    OpenPlanets();
    ASSERT_TRUE(TapPlanet(1));
    EXPECT_FALSE(Alert());
    driver.RunFor(1.1);
    EXPECT_FALSE(Alert());
}

// A producing planet whose period end cannot be read counts as finished (its card shows it
// full), so the menu's alert is raised for it too.
TEST_F(PlanetaTest, AnUnreadablePeriodEndRaisesTheAlert) {
    Own(1, "U100F-1", 0, 2, "31/31/2027 99:00:00");
    Build();
    driver.RunFor(1.1);
    EXPECT_TRUE(Alert());
}

}  // namespace
}  // namespace kes::test
