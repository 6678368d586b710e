// The house video in the real scene, as the desktop serves it: a request is ready within about
// a second, the clip counts down five seconds before its close control appears, and only a clip
// watched to the end and closed pays.
#include <gtest/gtest.h>

#include "platform/ui/input.h"
#include "platform/ui/text.h"
#include "progress/saved_keys.h"
#include "services/house_video.h"
#include "services/house_video_clip.h"
#include "services/local_services.h"
#include "services/reklama.h"
#include "support/finger.h"
#include "support/game_fixture.h"

namespace kes {
namespace {

class HouseVideoTest : public test::GameFixture {
protected:
    void SetUp() override {
        store.SetInt("Tu", 1);
        store.SetInt("tutorialek", 1);
        store.SetInt("PersonalizaceDialog", 1);
        Build();
    }
    HouseVideo& video() { return *scene.GetSystem<LocalServices>()->Video(); }
    HouseVideoClip& clip() { return *game.screens->GetComponentInChildren<HouseVideoClip>(true); }
    // From the menu's free-stars button, once the loop shows it.
    void WatchFromTheMenu() {
        driver.RunFor(1.05);
        ASSERT_TRUE(ui().freeBody->ActiveSelf());
        ASSERT_TRUE(test::FingerPress(scene, "Reklama.SpustitReklamuBody"));
        driver.Step();
        ASSERT_TRUE(clip().Playing());
    }
};

TEST_F(HouseVideoTest, ReadyWithinASecondOfTheFirstRequest) {
    EXPECT_FALSE(video().IsLoaded());  // the first pass has just asked
    EXPECT_EQ(video().LastExtras(), (RewardedVideo::Extras{{"npa", "1"}}));
    driver.RunFor(HouseVideo::kLoadSeconds - 0.05);
    EXPECT_FALSE(video().IsLoaded());
    driver.RunFor(0.1);
    EXPECT_TRUE(video().IsLoaded());
    driver.RunFor(0.2);
    EXPECT_TRUE(ui().freeBody->ActiveSelf());
}

TEST_F(HouseVideoTest, WatchedToTheEndAndClosedPaysFifteenStarsOnce) {
    WatchFromTheMenu();
    const Text& seconds = *clip().odpocet;
    EXPECT_EQ(seconds.String(), "5");
    // The clip covers the menu: nothing under it can be pressed.
    EXPECT_FALSE(test::ReachablePoint(scene, "UI.StartGame"));
    driver.RunFor(2.0);
    EXPECT_EQ(seconds.String(), "3");
    EXPECT_FALSE(clip().zavrit->ActiveSelf());
    driver.RunFor(3.0);
    EXPECT_TRUE(clip().Watched());
    EXPECT_TRUE(clip().zavrit->ActiveSelf());
    EXPECT_FALSE(clip().odpocetPanel->ActiveSelf());
    EXPECT_EQ(Get(store, keys::stars), 0);  // paid on closing, not before

    ASSERT_TRUE(test::FingerPress(scene, "HouseVideoClip.Zavrit"));
    driver.Step(3);
    EXPECT_FALSE(clip().Playing());
    EXPECT_EQ(Get(store, keys::stars), Reklama::BonusStars());
    EXPECT_TRUE(game.manager->GetComponent<Reklama>()->odmenaDialog->ActiveSelf());
    // The next video loads for the next press; nothing more is paid meanwhile.
    driver.RunFor(2.0);
    EXPECT_TRUE(video().IsLoaded());
    EXPECT_EQ(Get(store, keys::stars), Reklama::BonusStars());
}

TEST_F(HouseVideoTest, ClosedEarlyWithTheBackKeyPaysNothingAndOpensNothingBehind) {
    WatchFromTheMenu();
    driver.RunFor(4.5);
    Input::Of(scene).PushBack();
    driver.Step(3);
    EXPECT_FALSE(clip().Playing());
    EXPECT_FALSE(ui().exitDialog->ActiveSelf());  // the clip took the back key
    driver.RunFor(1.0);
    EXPECT_EQ(Get(store, keys::stars), 0);
    EXPECT_FALSE(game.manager->GetComponent<Reklama>()->odmenaDialog->ActiveSelf());

    // The next showing starts from the top and pays when watched.
    driver.RunFor(1.0);
    ASSERT_TRUE(test::FingerPress(scene, "Reklama.SpustitReklamuBody"));
    driver.Step();
    EXPECT_EQ(clip().odpocet->String(), "5");
    EXPECT_FALSE(clip().zavrit->ActiveSelf());
    driver.RunFor(5.0);
    ASSERT_TRUE(test::FingerPress(scene, "HouseVideoClip.Zavrit"));
    driver.Step(3);
    EXPECT_EQ(Get(store, keys::stars), Reklama::BonusStars());
}

}  // namespace
}  // namespace kes
