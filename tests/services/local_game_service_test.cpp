// The desktop's local game service: sign-in, achievements and leaderboard bests kept in the
// saved game under their own prefix, answers that always come later, and what it refuses.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/clock.h"
#include "platform/core/date_time.h"
#include "platform/store/memory_store.h"
#include "progress/saved_keys.h"
#include "services/gpgs_ids.h"
#include "services/local_game_service.h"

namespace kes {
namespace {

// Runs the local game service over an in-memory store and a hand-moved clock, already activated
// and asked to sign in by the constructor. Requests go through Ask, which makes the call, checks
// that no answer came inside it, delivers, and returns the one answer. Tests then read the outcome
// back from the service or directly from the saved keys. The clock starts at a fixed date, so
// saved dates can be compared as exact text.
class LocalGameServiceTest : public ::testing::Test {
protected:
    LocalGameServiceTest() : clock(*DateTime::FromCivil(2027, 3, 4, 5, 6, 7)) {
        service.Activate();
        service.Authenticate({});
    }
    // Runs the request with a completion, delivers, and returns the answer.
    template <class Request>
    bool Ask(Request request) {
        // The count tells a refusal from silence: answer starts as false, so a request that was
        // never answered would otherwise look refused. It also catches a second answer.
        int answers = 0;
        bool answer = false;
        request([&](bool ok) {
            answer = ok;
            ++answers;
        });
        EXPECT_EQ(answers, 0) << "answered inside the call";
        service.DeliverPending();
        EXPECT_EQ(answers, 1);
        return answer;
    }
    bool Increment(const std::string& id, int steps) {
        return Ask([&](auto done) { service.IncrementAchievement(id, steps, done); });
    }
    bool Unlock(const std::string& id) {
        return Ask([&](auto done) { service.UnlockAchievement(id, done); });
    }
    bool Post(const std::string& id, int64_t value) {
        return Ask([&](auto done) { service.ReportScore(id, value, done); });
    }

    MemoryStore store;
    ManualClock clock;
    const GPGSIds& ids = Ids();
    // Declared after the store, clock and ids because members are built in declaration order and
    // this one is given all three.
    LocalGameService service{store, &clock, ids};
};

TEST_F(LocalGameServiceTest, SignInAnswersLaterAndSignOutIsAtOnce) {
    // A second service on the same store starts signed out although the fixture's own has already
    // asked to sign in, so the state belongs to the object and not to the saved game.
    LocalGameService fresh(store, &clock, ids);
    EXPECT_FALSE(fresh.IsAuthenticated());
    bool answered = false;
    fresh.Authenticate([&](bool ok) { answered = ok; });
    EXPECT_FALSE(answered);
    fresh.DeliverPending();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(fresh.IsAuthenticated());
    // Unlike signing in, this takes effect with no DeliverPending in between.
    fresh.SignOut();
    EXPECT_FALSE(fresh.IsAuthenticated());
}

TEST_F(LocalGameServiceTest, StepsAddUpToTheTotalThenUnlock) {
    const std::string& spend = ids.achievement_spend_50_coins;
    EXPECT_TRUE(Increment(spend, 30));
    auto s = service.GetAchievement(spend);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->incremental);
    EXPECT_FALSE(s->unlocked);
    EXPECT_EQ(s->currentSteps, 30);
    EXPECT_EQ(s->totalSteps, 50);
    // 30 steps are already saved, so adding two billion is cut at the total of 50, and reaching
    // the total is what unlocks it.
    EXPECT_TRUE(Increment(spend, 2'000'000'000));  // held to the total, no overflow
    s = service.GetAchievement(spend);
    EXPECT_TRUE(s->unlocked);
    EXPECT_EQ(s->currentSteps, 50);
    // Saved under "gs.", the name of the id's field and ".steps" or ".date". The date is written
    // month first: 4 March 2027 is 03/04/2027.
    EXPECT_EQ(store.GetInt("gs.achievement_spend_50_coins.steps"), 50);
    EXPECT_EQ(store.GetString("gs.achievement_spend_50_coins.date"), "03/04/2027 05:06:07");

    EXPECT_TRUE(Unlock(ids.achievement_reach_stage_20));
    EXPECT_TRUE(service.GetAchievement(ids.achievement_reach_stage_20)->unlocked);
    // No steps were added before this, so the unlock itself fills them up to the total of 1000.
    EXPECT_TRUE(Unlock(ids.achievement_master));  // an incremental one is completed
    EXPECT_EQ(service.GetAchievement(ids.achievement_master)->currentSteps, 1000);
}

TEST_F(LocalGameServiceTest, RefusesWhatARealServiceRefuses) {
    struct Case {
        const char* what;
        std::function<bool()> ask;
    };
    // The rows hold calls to be made later, in the loop. Each goes through Ask, so a refusal too
    // must arrive as exactly one answer, after the call.
    const Case cases[] = {
        {"no steps", [&] { return Increment(ids.achievement_gamer, 0); }},
        {"negative steps", [&] { return Increment(ids.achievement_gamer, -15); }},
        {"steps of an achievement unlocked at once",
         [&] { return Increment(ids.achievement_first_contact, 1); }},
        {"unknown achievement", [&] { return Unlock("kestrilo-unknown-1"); }},
        {"unknown leaderboard", [&] { return Post("kestrilo-unknown-2", 5); }},
        {"an achievement as a leaderboard", [&] { return Post(ids.achievement_gamer, 5); }},
    };
    for (const Case& c : cases) EXPECT_FALSE(c.ask()) << c.what;

    // The ids below are valid ones, so being signed out is the only reason left to refuse them.
    // Reading an achievement gives nothing either, and a request for a screen is not remembered.
    service.SignOut();
    EXPECT_FALSE(Unlock(ids.achievement_reach_stage_40));
    EXPECT_FALSE(Increment(ids.achievement_gamer, 3));
    EXPECT_FALSE(Post(ids.leaderboard_high_score, 9));
    EXPECT_FALSE(service.GetAchievement(ids.achievement_gamer));
    service.ShowAchievements();
    EXPECT_EQ(service.TakeScreenRequest(), LocalGameService::Screen::None);
    // Nothing refused was kept.
    EXPECT_TRUE(store.Entries().empty());
}

TEST_F(LocalGameServiceTest, ALeaderboardKeepsTheBestAndWhenItWasSet) {
    const std::string& best = ids.leaderboard_high_score;
    // The set field tells a board without any post from one whose best is 0.
    EXPECT_FALSE(service.LeaderboardBest(0).set);
    EXPECT_TRUE(Post(best, 12));
    // Moves the time on an hour before the lower post, so that a date rewritten by the 7 would
    // show as 06:06:07 instead of the 05:06:07 saved with the 12.
    clock.Advance(3600);
    EXPECT_TRUE(Post(best, 7));  // lower: accepted, but the best stays
    const auto b = service.LeaderboardBest(0);
    EXPECT_TRUE(b.set);
    EXPECT_EQ(b.value, 12);
    EXPECT_EQ(b.date, "03/04/2027 05:06:07");
    // 2 to the power of 40 is about 1.1 trillion, so INT32_MAX is kept in its place. It still
    // beats 12, and the date becomes that of this later post.
    EXPECT_TRUE(Post(best, int64_t{1} << 40));  // beyond the saved integers: held
    EXPECT_EQ(service.LeaderboardBest(0).value, INT32_MAX);
    EXPECT_EQ(service.LeaderboardBest(0).date, "03/04/2027 06:06:07");
}

TEST_F(LocalGameServiceTest, ItsKeysNeverMeetTheGamesKeys) {
    // Sends each id all three kinds of request whether or not they suit it, and ignores the
    // answers; only the keys left in the store matter. Going through the field list means an id
    // added there is covered as well.
    for (const GPGSIds::Field& f : GPGSIds::Fields()) {
        const std::string& id = ids.*f.member;
        Unlock(id);
        Increment(id, 1);
        Post(id, 3);
    }
    // With an empty store the loop below would pass without checking anything.
    ASSERT_FALSE(store.Entries().empty());
    // rfind with position 0 can match only at the start, so this asks whether the key begins with
    // "gs.". The checks after it cover the other side: a game key without a dot can't equal one
    // that has it.
    for (const StoreEntry& e : store.Entries()) EXPECT_EQ(e.key.rfind("gs.", 0), 0u) << e.key;
    for (const SavedKeyInfo& k : AllSavedKeys())
        EXPECT_EQ(k.name.find('.'), std::string_view::npos) << k.name;
    // The keys the game builds at run time have no dot either (planet names are "U123M-4").
    for (const std::string& k :
         {keys::PlanetName(3), keys::PlanetLevel("U123M-4"), keys::PlanetProduction("U123M-4"),
          keys::ShopItem(2), keys::DailyShip(1)})
        EXPECT_EQ(k.find('.'), std::string::npos) << k;
}

TEST_F(LocalGameServiceTest, ScreensOpenOnlyWhenAskedWhileSignedIn) {
    EXPECT_EQ(service.TakeScreenRequest(), LocalGameService::Screen::None);
    service.ShowLeaderboards();
    // Taking the request also clears it, so the second read gives None and a screen opens once per
    // request.
    EXPECT_EQ(service.TakeScreenRequest(), LocalGameService::Screen::Leaderboards);
    EXPECT_EQ(service.TakeScreenRequest(), LocalGameService::Screen::None);
    service.ShowAchievements();
    EXPECT_EQ(service.TakeScreenRequest(), LocalGameService::Screen::Achievements);
}

}  // namespace
}  // namespace kes
