// Achievement reports: which event sends what to the game service, through the components that
// own the events, with the spending mend and the sign-in checks of the round count and sphere.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "progress/saved_keys.h"
#include "progress/uspechy.h"
#include "services/gpgs_ids.h"
#include "support/fake_game_service.h"
#include "support/game_fixture.h"

namespace kes {
namespace {

class UspechyTest : public test::GameFixture {
protected:
    // Set before SetUp calls Build, so the service is in place when the components are made.
    UspechyTest() { scene.GetServices().games = &games; }
    void SetUp() override {
        // A first counted point writes 1 here to end the tutorial; with 1 stored from the outset,
        // no row below changes it.
        store.SetInt("Tu", 1);
        // Enough for the row that spends 10.
        store.SetInt("stars", 100);
        games.SetSignedIn(true);
        Build();
        games.ClearCalls();
    }
    Uspechy& uspechy() { return *game.manager->GetComponent<Uspechy>(); }
    // Both helpers must spell a call as the fake service records it, since the tests compare whole
    // strings.
    static std::string Unlock(const std::string& id) { return "unlock " + id; }
    static std::string Add(const std::string& id, int steps) {
        return "increment " + id + " " + std::to_string(steps);
    }
    FakeGameService games;
};

TEST_F(UspechyTest, EachEventReportsItsAchievements) {
    const GPGSIds& ids = Ids();
    struct Row {
        const char* event;
        std::function<void()> happen;
        std::vector<std::string> reports;
    };
    // The rows share one game and run in this order. The score rows add up: 20, then 20 + 20 = 40,
    // 80, 120, 420 and 421, so moving or dropping one shifts the totals after it.
    const std::vector<Row> rows = {
        {"score 20", [&] { score().SetScore(20); }, {Unlock(ids.achievement_reach_stage_20)}},
        {"score 40", [&] { score().SetScore(20); }, {Unlock(ids.achievement_reach_stage_40)}},
        {"score 80", [&] { score().SetScore(40); }, {Unlock(ids.achievement_reach_stage_80)}},
        {"score 120", [&] { score().SetScore(40); }, {Unlock(ids.achievement_reach_stage_120)}},
        {"score 420", [&] { score().SetScore(300); }, {Unlock(ids.achievement_reach_stage_420)}},
        {"score 421", [&] { score().SetScore('+'); }, {}},
        {"10 stars spent",
         [&] { odmeny().SetStar(10); },
         {Add(ids.achievement_spend_50_coins, 10), Add(ids.achievement_spend_250_coins, 10),
          Add(ids.achievement_spend_1000_coins, 10), Add(ids.achievement_spend_5000_coins, 10)}},
        {"15 stars gained", [&] { odmeny().SetStar(-15); }, {}},
        {"a star picked up", [&] { odmeny().SetStar(); }, {}},
        {"a ship built",
         [&] { uspechy().KontrolaLodiStavba(); },
         {Add(ids.achievement_engineer, 1)}},
        {"daily reward day 7", [&] { uspechy().KontrolaDni(7); }, {Add(ids.achievement_gamer, 7)}},
        {"a planet placed",
         [&] {
             generator().GenerovatPlanetu(true);
             generator().Generovat();
         },
         {Add(ids.achievement_explorer, 1), Add(ids.achievement_emperor, 1)}},
        {"an enemy ship destroyed",
         [&] { uspechy().KontrolaUFO(); },
         {Add(ids.achievement_destroyer, 1), Add(ids.achievement_space_cleaner, 1)}},
        {"the first lone ship",
         [&] { uspechy().PrvniKontakt(); },
         {Unlock(ids.achievement_first_contact)}},
        {"a round started twice within its guard",
         [&] {
             // No time passes between the two calls, so the second falls within the guard and the
             // three round counts go up by 1, not 2.
             ui().StartGame();
             ui().StartGame();
         },
         {Add(ids.achievement_beginner, 1), Add(ids.achievement_advanced, 1),
          Add(ids.achievement_master, 1)}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.event);
        // Each row must answer for its own calls; without this a row that expects none would fail
        // on the reports of the row before.
        games.ClearCalls();
        r.happen();
        // Equal vectors mean the same calls in the same order, with none missing and none extra.
        EXPECT_EQ(games.Calls(), r.reports);
    }
}

TEST_F(UspechyTest, AScoreReportsOnlyTheStageItLandsOn) {
    for (int i = 0; i < 21; ++i) score().SetScore('+');  // 19, 20, 21 on the way
    // The single report comes from the point that makes 20; the one after it, 21, adds nothing.
    EXPECT_EQ(games.Calls(), std::vector<std::string>{Unlock(Ids().achievement_reach_stage_20)});
    games.ClearCalls();
    score().NulovaniScore();
    // Back at 0, so this makes 18 and the bonus makes 23. The total never equals 20, and passing
    // it is not enough.
    score().SetScore(18);
    score().SetScore(5);  // a bonus from 18 to 23
    EXPECT_TRUE(games.Calls().empty());
}

TEST_F(UspechyTest, APlanetIsCountedButTheSavedCountIsLeftToThePlanetList) {
    // Written after the start, so the 3 below shows that the call adds its 1 to the stored 2 and
    // not to a count read earlier.
    store.SetInt("PocetPlanet", 2);
    uspechy().KontrolaPlanet(1);
    EXPECT_EQ(uspechy().pocetPlanet, 3);
    EXPECT_EQ(Get(store, keys::PocetPlanet), 2);
}

TEST_F(UspechyTest, RoundsAndTheSphereCountOnlyWhileSignedIn) {
    const GPGSIds& ids = Ids();
    const std::vector<const std::string*> crowned = {
        &ids.achievement_advanced,        &ids.achievement_destroyer,
        &ids.achievement_emperor,         &ids.achievement_explorer,
        &ids.achievement_first_contact,   &ids.achievement_master,
        &ids.achievement_reach_stage_420, &ids.achievement_spend_5000_coins};
    for (const std::string* id : crowned) games.SetAchievement(*id, {true});

    // All eight unlocked: the return to the menu unlocks the sphere.
    uspechy().Sphere();
    EXPECT_EQ(games.Calls(), std::vector<std::string>{Unlock(ids.achievement_sphere)});

    // One of them still locked: nothing.
    games.ClearCalls();
    // Only this one is locked again; the other seven stay unlocked, so one gap is enough to hold
    // the sphere back.
    games.SetAchievement(ids.achievement_master, {false});
    uspechy().Sphere();
    EXPECT_TRUE(games.Calls().empty());

    // Signed out: neither the sphere nor the round count is sent; other reports still are.
    games.SetAchievement(ids.achievement_master, {true});
    // With all eight unlocked again, being signed out is the one reason left for silence.
    games.SetSignedIn(false);
    uspechy().Sphere();
    uspechy().SpusteniHry();
    EXPECT_TRUE(games.Calls().empty());
    // The fake records this call while signed out, so the silence above comes from the checks in
    // the two methods and not from the service.
    uspechy().PrvniKontakt();
    EXPECT_EQ(games.Calls(), std::vector<std::string>{Unlock(ids.achievement_first_contact)});
}

}  // namespace
}  // namespace kes
