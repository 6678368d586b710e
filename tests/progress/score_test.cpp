// The round's score against the saved best, the experience notice, and the wallet's star
// arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/headless/headless_driver.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/store/memory_store.h"
#include "platform/ui/text.h"
#include "progress/odmeny.h"
#include "progress/saved_keys.h"
#include "progress/score.h"
#include "progress/xp_system.h"
#include "support/fake_device.h"

namespace kes {
namespace {

class ScoreTest : public ::testing::Test {
protected:
    ScoreTest() {
        scene.GetServices().store = &store;
        scene.GetServices().device = &device;
    }
    // The manager's score and wallet, after their start hooks have read the store.
    void Build() {
        Entity& m = scene.CreateEntity("manager");
        score = &m.AddComponent<Score>();
        odmeny = &m.AddComponent<Odmeny>();
        m.AddComponent<XPsystem>();
        Entity& notice = scene.CreateEntity("notice");
        notice.AddComponent<Text>();
        notice.SetActive(false);
        score->notifikace = &notice;
        driver.Step();
    }
    void Points(int n) {
        for (int i = 0; i < n; ++i) score->SetScore('+');
    }
    Text& Notice() { return *score->notifikace->GetComponent<Text>(); }

    MemoryStore store;
    FakeDevice device;
    Scene scene;
    HeadlessDriver driver{scene};
    Score* score = nullptr;
    Odmeny* odmeny = nullptr;
};

TEST_F(ScoreTest, CrashAfterPassingTheBestTakesThePointBackFromBoth) {
    struct Case {
        int best, reached, savedAfter, scoreAfter;
        int flag;  // bestLeaderboard afterwards
    };
    const Case cases[] = {{20, 21, 20, 20, 1}, {20, 25, 24, 24, 1}, {20, 15, 20, 14, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reached);
        store = MemoryStore();
        Set(store, keys::bestScore, c.best);
        Build();
        Points(c.reached);
        score->SetScore('-');
        EXPECT_EQ(Get(store, keys::bestScore), c.savedAfter);
        EXPECT_EQ(score->GetScore(), c.scoreAfter);
        EXPECT_EQ(Get(store, keys::bestLeaderboard), c.flag);
        EXPECT_FALSE(score->GetBest());
    }
}

TEST_F(ScoreTest, RecordEndedWithoutATakenBackPointStays) {
    Set(store, keys::bestScore, 3);
    Build();
    Points(5);
    EXPECT_TRUE(score->GetBest());
    score->NulovaniScore();
    EXPECT_EQ(Get(store, keys::bestScore), 5);
    EXPECT_FALSE(score->GetBest());
    EXPECT_EQ(score->GetScore(), 0);
}

TEST_F(ScoreTest, OnlyACountedPointEndsTheTutorial) {
    Build();
    score->SetScore(4);
    EXPECT_EQ(Get(store, keys::Tu), 0);
    EXPECT_EQ(Get(store, keys::bestScore), 4);  // bonus points still make a record
    score->SetScore('+');
    EXPECT_EQ(Get(store, keys::Tu), 1);
}

TEST_F(ScoreTest, NoticeShowsTheMultipliedScoreAndTheExperienceFollows) {
    Set(store, keys::XPMultak, 3);
    Build();
    Points(12);
    score->NulovaniScore();
    driver.RunFor(0.45);
    EXPECT_FALSE(score->notifikace->ActiveSelf());
    driver.RunFor(0.1);
    EXPECT_TRUE(score->notifikace->ActiveSelf());
    EXPECT_EQ(Notice().String(), "+ 36");
    // Saved at once, so a game closed now keeps it; the experience shown follows at 1.5 s.
    const XPsystem& xp = *score->GetEntity().GetComponent<XPsystem>();
    EXPECT_EQ(Get(store, keys::XPcka), 36.0f);
    EXPECT_EQ(xp.xp, 0.0f);
    driver.RunFor(1.0);
    EXPECT_EQ(xp.xp, 36.0f);
    EXPECT_EQ(Get(store, keys::XPcka), 36.0f);
    driver.RunFor(2.5);
    EXPECT_FALSE(score->notifikace->ActiveSelf());
    EXPECT_EQ(score->notifikace->LocalPosition().y, 285);
}

TEST_F(ScoreTest, ARoundOfNothingShowsNoNotice) {
    Set(store, keys::XPMultak, 1);
    Build();
    score->NulovaniScore();
    driver.RunFor(2.0);
    EXPECT_FALSE(score->notifikace->ActiveSelf());
    EXPECT_EQ(Get(store, keys::XPcka), 0.0f);
}

TEST_F(ScoreTest, StarsComeThroughTheMultiplierAndGoThroughSetStar) {
    Set(store, keys::stars, 10);
    Build();
    Entity& counter = scene.CreateEntity("counter");
    odmeny->starText = &counter.AddComponent<Text>();
    odmeny->Multiplikator(3);
    odmeny->SetStar();
    EXPECT_EQ(Get(store, keys::stars), 13);
    odmeny->SetStar(-100);  // a gain is a negative spend
    EXPECT_EQ(Get(store, keys::stars), 113);
    odmeny->SetStar(20);
    EXPECT_EQ(Get(store, keys::stars), 93);
    EXPECT_EQ(odmeny->Star, 93);
    EXPECT_EQ(odmeny->starText->String(), "93");
    // The mirror follows the store, not the other way round.
    Set(store, keys::stars, 5);
    odmeny->AktualizaceHodnot();
    EXPECT_EQ(odmeny->starText->String(), "5");
}

// A full wallet stays full: a star on the course, the starter gift and a jackpot saturate
// instead of wrapping round to a negative balance, and spending still works from the top.
TEST_F(ScoreTest, GainsOnAFullWalletSaturate) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    Set(store, keys::stars, kMax);
    Set(store, keys::AurusPocet, kMax - 5);
    Set(store, keys::AntimonPocet, kMax);
    Build();
    Entity& counter = scene.CreateEntity("counter");
    odmeny->starText = &counter.AddComponent<Text>();
    odmeny->Multiplikator(5);
    odmeny->SetStar();
    EXPECT_EQ(Get(store, keys::stars), kMax);
    odmeny->SetStar(-100);
    odmeny->SetStar(std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Get(store, keys::stars), kMax);
    EXPECT_EQ(odmeny->starText->String(), "2.1B");
    odmeny->SetStar(10);
    EXPECT_EQ(Get(store, keys::stars), kMax - 10);
    odmeny->SetAurus(20);
    odmeny->SetAntimon();
    EXPECT_EQ(Get(store, keys::AurusPocet), kMax);
    EXPECT_EQ(Get(store, keys::AntimonPocet), kMax);
    EXPECT_EQ(odmeny->Aurus, kMax);
}

// A balance or best stored below 0 starts as 0, a non-finite experience total as none, and the
// round's experience then lands on those safe values; a damaged multiplier cannot overflow the
// notice.
TEST_F(ScoreTest, DamagedSavedValuesStartFromTheirSafeValues) {
    Set(store, keys::stars, -40);
    Set(store, keys::bestScore, -3);
    Set(store, keys::XPcka, std::numeric_limits<float>::quiet_NaN());
    Build();
    EXPECT_EQ(odmeny->Star, 0);
    EXPECT_EQ(score->bestScore, 0);
    odmeny->SetStar();
    EXPECT_EQ(Get(store, keys::stars), 1);
    Set(store, keys::XPMultak, std::numeric_limits<int32_t>::max());
    Points(3);
    score->NulovaniScore();
    driver.RunFor(1.6);
    // The damaged multiplier is held to 4, in the notice as in the experience gained.
    EXPECT_EQ(Notice().String(), "+ 12");
    EXPECT_FLOAT_EQ(store.GetFloat("XPcka"), 3.0f * 4.0f);
}

TEST_F(ScoreTest, AurusAndAntimonAddToTheSavedBalance) {
    Build();
    Set(store, keys::AurusPocet, 7);  // written elsewhere since the start
    odmeny->SetAurus();
    odmeny->SetAntimon(4);
    EXPECT_EQ(Get(store, keys::AurusPocet), 8);
    EXPECT_EQ(odmeny->Aurus, 8);
    EXPECT_EQ(Get(store, keys::AntimonPocet), 4);
}

}  // namespace
}  // namespace kes
