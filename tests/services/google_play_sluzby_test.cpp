// The game service component: sign-in at start, the leaderboards and achievements buttons
// signed in and out, the three posts and their retry flags, and the posting race.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/saved_keys.h"
#include "services/google_play_sluzby.h"
#include "services/gpgs_ids.h"
#include "support/fake_game_service.h"
#include "support/game_fixture.h"

namespace kes {
namespace {

// Drives the real component in the built scene against a fake game service that logs each call and
// holds its answer until CompleteAll. The fake goes into the scene's services in the constructor,
// because SetUp builds the scene and the component signs in as it starts. Tests act through
// sluzby() or the game's own screens, compare the logged calls, then answer them and read the
// retry flags in the store. Holding the answers back lets a test look at, or change, the saved
// state while a post is under way.
class GooglePlaySluzbyTest : public test::GameFixture {
protected:
    GooglePlaySluzbyTest() { scene.GetServices().games = &games; }
    void SetUp() override {
        store.SetInt("Tu", 1);
        Build();
    }
    GooglePlaySluzby& sluzby() { return *game.manager->GetComponent<GooglePlaySluzby>(); }
    // Answers the sign-in still waiting, then empties the log so that later comparisons hold only
    // the calls the test itself causes.
    void SignIn() {
        games.CompleteAll(true);
        games.ClearCalls();
    }
    // Spells a post the way the fake logs it: board "b" with value 2 gives "score b 2".
    static std::string Post(const std::string& board, int value) {
        return "score " + board + " " + std::to_string(value);
    }
    FakeGameService games;
};

TEST_F(GooglePlaySluzbyTest, StartActivatesAndSignsIn) {
    EXPECT_EQ(games.Calls(), (std::vector<std::string>{"activate", "authenticate"}));
    EXPECT_FALSE(sluzby().Prihlasen());
    games.CompleteAll(true);
    EXPECT_TRUE(sluzby().Prihlasen());
}

TEST_F(GooglePlaySluzbyTest, SignedOutTheButtonsOnlySignInThenTheyWork) {
    games.CompleteAll(false);  // the sign-in at start failed
    games.ClearCalls();
    store.SetInt("PocetPlanet", 2);
    store.SetInt("lvlXP", 4);
    store.SetInt("bestScore", 9);
    store.SetInt("bestLeaderboard", 1);

    // Each press asks for a sign-in and posts nothing. The flag stays at 1, so the best of 9 is
    // still waiting once the player is signed in.
    sluzby().OtevritLeaderboard();
    sluzby().OtevritUspechy();
    EXPECT_EQ(games.Calls(), (std::vector<std::string>{"authenticate", "authenticate"}));
    EXPECT_EQ(store.GetInt("bestLeaderboard"), 1);

    SignIn();
    const GPGSIds& ids = Ids();
    sluzby().OtevritLeaderboard();
    // The whole list is compared, so the order counts too: planets, best score, level, then the
    // screen. The 9 is among them only because bestLeaderboard is 1; in the second round below the
    // flag is 0 and that post is missing.
    EXPECT_EQ(games.Calls(),
              (std::vector<std::string>{Post(ids.leaderboard_planets, 2),
                                        Post(ids.leaderboard_high_score, 9),
                                        Post(ids.leaderboard_level, 4), "show leaderboards"}));
    games.CompleteAll(true);
    EXPECT_EQ(store.GetInt("bestLeaderboard"), 0);
    EXPECT_EQ(store.GetInt("bestPlanets"), 0);

    // Again, nothing new: the planet count and the level are posted all the same.
    games.ClearCalls();
    sluzby().OtevritLeaderboard();
    EXPECT_EQ(games.Calls(),
              (std::vector<std::string>{Post(ids.leaderboard_planets, 2),
                                        Post(ids.leaderboard_level, 4), "show leaderboards"}));
    games.ClearCalls();
    sluzby().OtevritUspechy();
    EXPECT_EQ(games.Calls(), std::vector<std::string>{"show achievements"});
}

TEST_F(GooglePlaySluzbyTest, TheBestScoreFlagAfterEachAnswer) {
    SignIn();
    struct Case {
        const char* what;
        bool success;
        int newerBest;  // a best reached while the post was under way (0: none)
        int flagAfter;
    };
    const Case cases[] = {
        {"posted", true, 0, 0},
        {"refused", false, 0, 1},
        {"posted while a newer best was reached", true, 12, 1},
        {"refused while a newer best was reached", false, 12, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one store, so score and flag are set afresh; the row before may have left
        // 12 and 1 behind.
        store.SetInt("bestScore", 10);
        store.SetInt("bestLeaderboard", 1);
        sluzby().OtevritLeaderboard();
        EXPECT_EQ(store.GetInt("bestLeaderboard"), 0);  // cleared as the post goes out
        // Plays the race: the post of 10 has gone out and the flag is 0 when a best of 12 sets it
        // to 1 again. A success then answers only for the 10, so it must leave the flag at 1, or
        // the 12 would not be posted by the next press.
        if (c.newerBest) {
            store.SetInt("bestScore", c.newerBest);
            store.SetInt("bestLeaderboard", 1);
        }
        games.CompleteAll(c.success);
        EXPECT_EQ(store.GetInt("bestLeaderboard"), c.flagAfter);
    }
}

TEST_F(GooglePlaySluzbyTest, ANewBestPostedOnTheReturnToTheMenu) {
    SignIn();
    StartRound();
    score().SetScore(3);
    ASSERT_EQ(store.GetInt("bestLeaderboard"), 1);
    ui().RestartGame();
    EXPECT_NE(std::find(games.Calls().begin(), games.Calls().end(),
                        Post(Ids().leaderboard_high_score, 3)),
              games.Calls().end());
    // Before the answer, the flag still says the post is pending.
    EXPECT_EQ(store.GetInt("bestLeaderboard"), 1);
    // On this path the flag drops only with the success, whereas the leaderboards button clears it
    // on sending and a refusal sets it again.
    games.CompleteAll(true);
    EXPECT_EQ(store.GetInt("bestLeaderboard"), 0);
}

TEST_F(GooglePlaySluzbyTest, PlanetsFlagAndPostsWhileSignedOut) {
    SignIn();
    sluzby().PridejDoLeaderboarduPlanety(3);
    // A refusal raises bestPlanets to 1 to mark the count as unposted; the accepted second try
    // takes it back to 0.
    games.CompleteAll(false);
    EXPECT_EQ(store.GetInt("bestPlanets"), 1);
    sluzby().PridejDoLeaderboarduPlanety(3);
    games.CompleteAll(true);
    EXPECT_EQ(store.GetInt("bestPlanets"), 0);

    games.SetSignedIn(false);
    games.ClearCalls();
    // Signed out, the direct posts make no call at all, not even the sign-in that the two buttons
    // ask for.
    sluzby().PridejDoLeaderboardu(5);
    sluzby().PridejDoLeaderboarduLevel(5);
    sluzby().PridejDoLeaderboarduPlanety(5);
    EXPECT_TRUE(games.Calls().empty());
}

}  // namespace
}  // namespace kes
