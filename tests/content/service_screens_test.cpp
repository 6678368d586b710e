// The local game service's screens in the real game: opened from the menu's buttons, filled
// from the saved game, closed by their control and by the back key, and the sign-out and
// sign-in paths through the menu's signed-out button and prompt.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/input.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/google_play_sluzby.h"
#include "services/obrazovky_sluzby.h"
#include "services/service_catalogue.h"
#include "support/finger.h"
#include "support/game_fixture.h"

namespace kes {
namespace {

class ServiceScreensTest : public test::GameFixture {
protected:
    void SetUp() override {
        store.SetInt("Tu", 1);
        store.SetInt("PersonalizaceDialog", 1);
        store.SetInt("tutorialek", 1);
        store.SetInt("TutorialRank", 1);
    }
    ObrazovkySluzby& screens() {
        return *scene.Find("GameServiceScreens")->GetComponent<ObrazovkySluzby>();
    }
    bool Shows(const EntityRef& e) { return e && e->ActiveInHierarchy(); }
    void Press(const char* name) {
        ASSERT_TRUE(test::FingerPress(scene, name)) << name;
        driver.Step();
    }
    bool SignedIn() { return game.manager->GetComponent<GooglePlaySluzby>()->Prihlasen(); }
};

TEST_F(ServiceScreensTest, AchievementsListShowsWhatTheSavedGameHolds) {
    store.SetInt("gs.achievement_spend_50_coins.steps", 30);
    store.SetInt("gs.achievement_reach_stage_20.unlocked", 1);
    store.SetString("gs.achievement_reach_stage_20.date", "01/02/2027 10:00:00");
    Build();
    ASSERT_TRUE(SignedIn());
    Press("GooglePlaySluzby.OtevritUspechy");
    ASSERT_TRUE(Shows(screens().obrazovkaUspechu));
    EXPECT_FALSE(Shows(screens().obrazovkaZebricku));
    EXPECT_EQ(screens().souhrn->String(), "1 of 20 unlocked");

    const auto catalogue = AchievementCatalogue();
    ASSERT_EQ(screens().uspechy.size(), catalogue.size());
    for (size_t i = 0; i < catalogue.size(); ++i) {
        const auto& row = screens().uspechy[i];
        SCOPED_TRACE(catalogue[i].field);
        EXPECT_EQ(row.nazev->String(), catalogue[i].name);
        EXPECT_FALSE(row.popis->String().empty());
        // A bar for each still counting, none for the unlocked or the unlocked-at-once.
        const bool counting = catalogue[i].totalSteps > 0;
        EXPECT_EQ(row.postup->GetEntity().ActiveInHierarchy(), counting);
        if (catalogue[i].field == "achievement_reach_stage_20") {
            EXPECT_EQ(row.stav->String(), "Unlocked 01/02/2027");
            EXPECT_EQ(row.medaile->GetSprite(), screens().medaileOdemcena);
        } else if (catalogue[i].field == "achievement_spend_50_coins") {
            EXPECT_EQ(row.stav->String(), "30 / 50");
            EXPECT_FLOAT_EQ(row.postup->NormalizedValue(), 0.6f);
        } else if (!counting) {
            EXPECT_EQ(row.stav->String(), "Locked");
            EXPECT_EQ(row.medaile->GetSprite(), screens().medaileZamcena);
        }
    }

    // The back key closes it, and the menu's quit dialog stays shut.
    Input::Of(scene).PushBack();
    driver.Step(2);
    EXPECT_FALSE(Shows(screens().obrazovkaUspechu));
    EXPECT_FALSE(Shows(ui().exitDialog));
    // Its own control closes it too.
    Press("GooglePlaySluzby.OtevritUspechy");
    Press("ObrazovkySluzby.Zavrit");
    EXPECT_FALSE(Shows(screens().obrazovkaUspechu));
    EXPECT_NE(FindBoundControl(scene, "UI.StartGame"), nullptr);
}

TEST_F(ServiceScreensTest, LeaderboardsShowTheBestsPostedOnOpening) {
    store.SetInt("bestScore", 37);
    store.SetInt("bestLeaderboard", 1);
    store.SetInt("lvlXP", 2);
    store.SetInt("zakladni", 165);
    store.SetInt("mini", 90);
    store.SetFloat("XPcka", 100);
    clock.Set(*DateTime::FromCivil(2027, 5, 6, 7, 8, 9));
    Build();
    Press("GooglePlaySluzby.OtevritLeaderboard");
    ASSERT_TRUE(Shows(screens().obrazovkaZebricku));
    EXPECT_EQ(store.GetInt("bestLeaderboard"), 0);
    const auto& rows = screens().zebricky;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].hodnota->String(), "37");
    EXPECT_EQ(rows[0].datum->String(), "Best set 05/06/2027");
    EXPECT_EQ(rows[1].hodnota->String(), "2");
    EXPECT_EQ(rows[2].hodnota->String(), "0");  // no planets yet, posted all the same
    Input::Of(scene).PushBack();
    driver.Step(2);
    EXPECT_FALSE(Shows(screens().obrazovkaZebricku));
    EXPECT_FALSE(Shows(ui().exitDialog));
}

TEST_F(ServiceScreensTest, SignOutOnTheScreenAndBackInFromTheMenu) {
    Build();
    driver.Step();
    EXPECT_FALSE(Shows(ui().loginButton));
    Press("GooglePlaySluzby.OtevritUspechy");
    Press("ObrazovkySluzby.Prihlaseni");
    EXPECT_FALSE(SignedIn());
    EXPECT_EQ(screens().tlacitko[0]->String(), "SIGN IN");
    Press("ObrazovkySluzby.Zavrit");

    // Signed out in the menu: the button shows at once, the prompt a physics step later.
    driver.Step();
    EXPECT_TRUE(Shows(ui().loginButton));
    driver.RunFor(0.1);
    EXPECT_TRUE(ui().prihlasitDoPlay->GetBool("vMenu_login"));
    // Without internet the prompt goes; the button stays.
    device.SetInternetReachable(false);
    driver.RunFor(0.1);
    EXPECT_FALSE(ui().prihlasitDoPlay->GetBool("vMenu_login"));
    EXPECT_TRUE(Shows(ui().loginButton));
    device.SetInternetReachable(true);

    // Signed out, the achievements button only signs in; the next press opens the screen.
    Press("GooglePlaySluzby.OtevritUspechy");
    EXPECT_FALSE(Shows(screens().obrazovkaUspechu));
    driver.Step();
    EXPECT_TRUE(SignedIn());
    EXPECT_FALSE(Shows(ui().loginButton));
    Press("GooglePlaySluzby.OtevritUspechy");
    EXPECT_TRUE(Shows(screens().obrazovkaUspechu));

    // Out again, then in through the menu's own sign-in button.
    Press("ObrazovkySluzby.Prihlaseni");
    Press("ObrazovkySluzby.Zavrit");
    driver.Step();
    Press("GooglePlaySluzby.Prihlasit");
    driver.Step();
    EXPECT_TRUE(SignedIn());
    EXPECT_FALSE(Shows(ui().loginButton));

    // The sign control on the screen signs back in as well.
    Press("GooglePlaySluzby.OtevritLeaderboard");
    Press("ObrazovkySluzby.Prihlaseni");
    EXPECT_FALSE(SignedIn());
    Press("ObrazovkySluzby.Prihlaseni");
    driver.Step();
    EXPECT_TRUE(SignedIn());
    EXPECT_EQ(screens().tlacitko[1]->String(), "SIGN OUT");
}

}  // namespace
}  // namespace kes
