// Rewarded videos through the real scene with a recording video service: when the video loop
// asks for one and with which ad choice, which rewards are paid, and that a showing pays once.
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/circle_collider2d.h"
#include "progress/saved_keys.h"
#include "services/reklama.h"
#include "support/fake_services.h"
#include "support/finger.h"
#include "support/game_fixture.h"

namespace kes {
namespace {

class ReklamaTest : public test::GameFixture {
protected:
    ReklamaTest() { scene.GetServices().video = &video; }
    void BuildConsented() {
        store.SetInt("Tu", 1);
        store.SetInt("tutorialek", 1);
        store.SetInt("PersonalizaceDialog", 1);
        store.SetInt("StarterPack", 1);
        Build();
    }
    Reklama& reklama() { return *game.manager->GetComponent<Reklama>(); }
    bool Shows(const EntityRef& e) { return e && e->ActiveInHierarchy(); }
    void Crash() {
        Entity& wall = scene.CreateEntity("wall");
        wall.Tag("Prekazka");
        wall.Position(rocket().Position());
        wall.AddComponent<CircleCollider2D>(0.5f);
        driver.Step(2);
        scene.Destroy(wall);
        driver.Step();
    }

    FakeRewardedVideo video;
};

struct LoopCase {
    const char* name;
    bool internet;
    int consent;                // saved "PersonalizaceDialog"
    const char* personalizace;  // saved "Personalizace"
    const char* npa;            // the request's extra; nullptr: no request at all
};

class VideoLoopTest : public ReklamaTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(VideoLoopTest, RequestsOnlyOnlineAfterConsentAndShowsTheButtonsOnceLoaded) {
    const LoopCase& c = GetParam();
    device.SetInternetReachable(c.internet);
    store.SetInt("Tu", 1);
    store.SetInt("tutorialek", 1);
    store.SetInt("PersonalizaceDialog", c.consent);
    store.SetString("Personalizace", c.personalizace);
    Build();
    driver.RunFor(2.5);  // three passes of the loop
    if (!c.npa) {
        EXPECT_TRUE(video.requests.empty());
    } else {
        ASSERT_EQ(video.requests.size(), 3u);  // one a pass while none is loaded
        EXPECT_EQ(video.requests[0].adUnit, reklama().adUnit);
        EXPECT_FALSE(reklama().adUnit.empty());
        EXPECT_EQ(video.requests[0].extras, (RewardedVideo::Extras{{"npa", c.npa}}));
    }
    video.loaded = !video.requests.empty();
    driver.RunFor(1.0);
    for (const EntityRef* b : {&ui().freeBody, &ui().freeBodyPlanets, &ui().freeBodyLab})
        EXPECT_EQ((*b)->ActiveSelf(), c.npa != nullptr);
    EXPECT_FALSE(Shows(ui().continueFree));  // no round has ended
    if (c.npa) {
        // Gone within a second when the internet goes.
        device.SetInternetReachable(false);
        driver.RunFor(1.0);
        EXPECT_FALSE(ui().freeBody->ActiveSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VideoLoopTest,
    ::testing::Values(LoopCase{"NeverChosenAsksNonPersonalised", true, 1, "", "1"},
                      LoopCase{"PersonalisedAllowed", true, 1, "0", "0"},
                      LoopCase{"NonPersonalised", true, 1, "1", "1"},
                      LoopCase{"UnreadableChoiceAsksNonPersonalised", true, 1, "yes", "1"},
                      LoopCase{"Offline", false, 1, "", nullptr},
                      LoopCase{"BeforeConsent", true, 0, "", nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ReklamaTest, BonusStarsArePaidOncePerShowingWithTheNoticeForThreeAndAHalfSeconds) {
    BuildConsented();
    video.loaded = true;
    driver.RunFor(1.0);
    // A reward that no showing asked for pays nothing.
    video.Reward();
    EXPECT_EQ(Get(store, keys::stars), 0);

    video.loaded = true;
    driver.RunFor(1.0);
    ASSERT_TRUE(test::FingerPress(scene, "Reklama.SpustitReklamuBody"));
    driver.Step();
    EXPECT_EQ(video.shows, 1);
    video.Reward();
    video.Reward();  // the service reports the same showing twice
    EXPECT_EQ(Get(store, keys::stars), Reklama::BonusStars());
    EXPECT_TRUE(reklama().odmenaDialog->ActiveSelf());
    EXPECT_FALSE(reklama().body);
    driver.RunFor(3.45);
    EXPECT_TRUE(reklama().odmenaDialog->ActiveSelf());
    driver.RunFor(0.1);
    EXPECT_FALSE(reklama().odmenaDialog->ActiveSelf());
}

TEST_F(ReklamaTest, ContinueRewardResumesOnlyARoundThatEnded) {
    BuildConsented();
    // In the menu: a continue reward arriving now must not start a round.
    video.loaded = true;
    reklama().SpustitReklamu();
    video.Reward();
    driver.Step();
    EXPECT_TRUE(ui().VMenu());
    EXPECT_FALSE(Shows(ui().gamePlay));
    EXPECT_FALSE(udalosti().Tlacitko());

    // A round after a return to the menu, ended with a point: the video continue resumes it.
    ui().RestartGame();
    hrac().RestartGame();
    StartRound();
    ClearCourse();
    for (int i = 0; i < 2; ++i) {  // the crash takes the second point back
        udalosti().Tap();
        driver.RunFor(1.05);
        ClearCourse();
    }
    random.PushInts({0});  // no second chance
    Crash();
    driver.RunFor(1.0);
    video.loaded = true;
    driver.RunFor(1.0);
    ASSERT_TRUE(Shows(ui().continueFree));
    // A reward that no showing asked for gives no free continue.
    video.Reward();
    driver.Step();
    EXPECT_TRUE(ui().GameOver());
    video.loaded = true;
    ASSERT_TRUE(test::FingerPress(scene, "Reklama.SpustitReklamu"));
    driver.Step();
    ASSERT_EQ(video.shows, 2);
    video.Reward();
    video.Reward();
    EXPECT_FALSE(ui().GameOver());
    EXPECT_FALSE(ui().VideoContinue());
    EXPECT_TRUE(Shows(ui().gamePlay));
    EXPECT_TRUE(rocket().ActiveSelf());
    EXPECT_TRUE(udalosti().Tlacitko());
    // One video continue a trip: the button stays hidden even with a video ready.
    video.loaded = true;
    random.PushInts({0});
    Crash();
    driver.RunFor(1.5);
    EXPECT_TRUE(ui().GameOver());
    EXPECT_FALSE(Shows(ui().continueFree));
}

}  // namespace
}  // namespace kes
