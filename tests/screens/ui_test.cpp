// The screen controller through the real scene and its screens: starting a round, the back key,
// game over with its second chance and continues, and the return to the menu.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/device/game_service.h"

#include "platform/physics/circle_collider2d.h"
#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/text.h"
#include "platform/ui/toast.h"
#include "progress/saved_keys.h"
#include "support/first_launch.h"
#include "support/game_fixture.h"

namespace kes {
namespace {

class UiTest : public test::GameFixture {
protected:
    UiTest() { test::PastFirstLaunch(store); }
    void Press(const char* name) {
        ASSERT_TRUE(PressBound(scene, name)) << name;
        driver.Step();
    }
    // From the menu into a round whose gate is open, with the stage ahead cleared away.
    void Play() {
        Press("UI.StartGame");
        driver.RunFor(0.5);
        ClearCourse();
    }
    void Crash() {
        Entity& wall = scene.CreateEntity("wall");
        wall.Tag("Prekazka");
        wall.Position(rocket().Position());
        wall.AddComponent<CircleCollider2D>(0.5f);
        driver.Step(2);
        scene.Destroy(wall);
        driver.Step();
    }
    // One counted point: a flight that lands.
    void Fly() {
        udalosti().Tap();
        driver.RunFor(1.05);
        ClearCourse();
    }
    void Back() {
        Input::Of(scene).PushBack();
        driver.Step(3);
    }
    bool Shows(const EntityRef& e) { return e && e->ActiveInHierarchy(); }
};

TEST_F(UiTest, StartControlStartsOneRoundAndIgnoresASecondPressWithinHalfASecond) {
    store.SetInt("Tu", 1);
    Build();
    EXPECT_TRUE(ui().VMenu());
    EXPECT_FALSE(Shows(ui().gamePlay));
    Press("UI.StartGame");
    EXPECT_FALSE(ui().VMenu());
    EXPECT_TRUE(Shows(ui().gamePlay));
    EXPECT_FLOAT_EQ(rig().Rychlost(), 1.85f);
    EXPECT_FLOAT_EQ(rig().Offset(), 0);
    const size_t stages = Count("Prekazka_rodic") + Count("EnemyShipRodic");
    EXPECT_EQ(stages, 1u);
    driver.RunFor(0.1);
    ASSERT_TRUE(PressBound(scene, "UI.StartGame"));  // the menu is still on its way out
    driver.RunFor(0.3);
    EXPECT_FALSE(Shows(ui().mainMenu));
    EXPECT_FALSE(udalosti().Tlacitko());
    driver.RunFor(0.1);
    EXPECT_TRUE(udalosti().Tlacitko());  // 0.5 s after the first press, not the second
    EXPECT_EQ(Count("Prekazka_rodic") + Count("EnemyShipRodic"), stages);
    EXPECT_TRUE(nastaveni().zvukPozadi->IsPlaying());
}

TEST_F(UiTest, BackKeyActsByScreen) {
    store.SetInt("Tu", 1);
    store.SetInt("PocetRobotu", 0);
    Build();
    Back();  // in the menu: the quit dialog
    EXPECT_TRUE(Shows(ui().exitDialog));
    Press("UI.ZavritQuitDialog");
    EXPECT_FALSE(Shows(ui().exitDialog));
    Play();
    Back();  // a running round: nothing
    EXPECT_FALSE(Shows(ui().exitDialog));
    EXPECT_FALSE(Shows(ui().backToMenu));
    Fly();
    random.PushInts({0});  // no second chance
    Crash();
    driver.RunFor(0.3);
    Back();  // game over: the back-to-menu dialog
    EXPECT_TRUE(Shows(ui().backToMenu));
    Press("UI.ZavritBackToMenuDialog");
    EXPECT_FALSE(Shows(ui().backToMenu));
    Back();
    Press("UI.RestartGame");
    EXPECT_FALSE(Shows(ui().backToMenu));
    EXPECT_TRUE(ui().VMenu());
}

// The game-over screen comes 0.25 s after the crash. The back key waits for it, so leaving for
// the menu never leaves that screen pending, to rise over the menu with a live continue.
TEST_F(UiTest, BackKeyBeforeTheGameOverScreenShowsDoesNotLeaveItPending) {
    store.SetInt("Tu", 1);
    store.SetInt("StarterPack", 1);
    store.SetInt("PocetRobotu", 5);
    Build();
    Play();
    Fly();
    random.PushInts({0});  // no second chance
    Crash();
    Back();
    EXPECT_FALSE(Shows(ui().backToMenu));
    if (Shows(ui().backToMenu)) Press("UI.RestartGame");
    driver.RunFor(0.25);
    if (!ui().VMenu()) {
        ASSERT_TRUE(Shows(ui().gameOverScreen));
        Back();
        EXPECT_TRUE(Shows(ui().backToMenu));
        Press("UI.RestartGame");
    }
    driver.RunFor(0.5);
    EXPECT_TRUE(ui().VMenu());
    EXPECT_TRUE(Shows(ui().mainMenu));
    EXPECT_FALSE(Shows(ui().gameOverScreen));
    EXPECT_FALSE(Shows(ui().gamePlay));
    EXPECT_EQ(FindBoundControl(scene, "Hrac.Continue"), nullptr);
    EXPECT_EQ(store.GetInt("PocetRobotu"), 5);
}

TEST_F(UiTest, BackKeyOnlyVibratesWhileTheConsentDialogHoldsIt) {
    store.SetInt("PersonalizaceDialog", 0);
    game = BuildGameScene(scene);
    Entity& consent = scene.CreateEntity("consent");
    consent.SetActive(false);
    ui().personalizeAds = &consent;
    driver.Step();
    EXPECT_TRUE(consent.ActiveSelf());
    const int before = device.Vibrations();
    Back();
    EXPECT_EQ(device.Vibrations(), before + 1);
    EXPECT_FALSE(Shows(ui().exitDialog));
}

TEST_F(UiTest, GameOverShowsTheScreenAfterAQuarterSecondWithTheRobotContinue) {
    store.SetInt("Tu", 1);
    store.SetInt("PocetRobotu", 1);
    store.SetInt("bestScore", 9);
    Build();
    Play();
    Fly();
    Fly();
    random.PushInts({0});  // no second chance
    Crash();
    EXPECT_TRUE(ui().GameOver());
    EXPECT_EQ(nastaveni().zdrojZvuku->Clip(), nastaveni().zvuky[4]);
    EXPECT_FALSE(Shows(ui().gameOverScreen));
    driver.RunFor(0.25);
    EXPECT_TRUE(Shows(ui().gameOverScreen));
    EXPECT_FALSE(Shows(ui().gamePlay));
    EXPECT_EQ(ui().scoreText->String(), "1");
    EXPECT_EQ(ui().bestScoreText->String(), "9");
    EXPECT_TRUE(Shows(ui().continueButton));  // 1 robot, price 1
    EXPECT_FALSE(Shows(ui().continueFree));   // no video in the first trip
    EXPECT_EQ(odmeny().cenaPokracovani->String(), "1 / 1");

    Press("Hrac.Continue");
    EXPECT_FALSE(ui().GameOver());
    EXPECT_TRUE(Shows(ui().gamePlay));
    EXPECT_TRUE(rocket().ActiveSelf());
    EXPECT_TRUE(udalosti().Tlacitko());
    EXPECT_EQ(store.GetInt("PocetRobotu"), 0);
    EXPECT_EQ(odmeny().cenaPokracovani->String(), "2 / 0");
    // The next crash: 2 robots wanted, none owned, so the robot continue is not offered.
    random.PushInts({0});
    Crash();
    driver.RunFor(0.3);
    EXPECT_FALSE(Shows(ui().continueButton));
}

TEST_F(UiTest, RoundEndedAtZeroOffersNoContinue) {
    store.SetInt("Tu", 1);
    store.SetInt("PocetRobotu", 5);
    Build();
    Play();
    random.PushInts({0});
    Crash();
    driver.RunFor(0.3);
    EXPECT_TRUE(Shows(ui().gameOverScreen));
    EXPECT_FALSE(Shows(ui().continueButton));
    EXPECT_FALSE(Shows(ui().continueFree));
}

TEST_F(UiTest, SecondChanceAtMostOncePerTripAndSilent) {
    store.SetInt("Tu", 1);
    Build();
    Play();
    Fly();
    const Vec3 launch = rocket().Position();
    udalosti().Tap();
    driver.RunFor(0.2);
    random.PushInts({1});  // the one in ten
    Crash();
    EXPECT_FALSE(ui().GameOver());  // at once, so the back key offers no menu
    EXPECT_NE(nastaveni().zdrojZvuku->Clip(), nastaveni().zvuky[4]);
    driver.RunFor(0.35);
    EXPECT_TRUE(rocket().ActiveSelf());
    EXPECT_EQ(rocket().Position(), launch);
    EXPECT_TRUE(Shows(ui().LastChanceUI));
    EXPECT_FALSE(Shows(ui().gameOverScreen));
    EXPECT_TRUE(udalosti().Tlacitko());
    driver.RunFor(3.0);
    EXPECT_FALSE(Shows(ui().LastChanceUI));
    // The next crash of the trip gets no draw for a second chance.
    const size_t asked = random.IntRanges().size();
    Crash();
    for (size_t i = asked; i < random.IntRanges().size(); ++i)
        EXPECT_FALSE((random.IntRanges()[i] == ScriptedRandom::IntRange{0, 10}));
    driver.RunFor(0.3);
    EXPECT_TRUE(Shows(ui().gameOverScreen));
}

TEST_F(UiTest, FirstReturnToTheMenuGivesTheStarterPackOnce) {
    store.SetInt("Tu", 1);
    store.SetInt("stars", 5);
    Build();
    for (int trip = 0; trip < 2; ++trip) {
        SCOPED_TRACE(trip);
        Play();
        random.PushInts({0});
        Crash();
        driver.RunFor(0.3);
        Press("UI.RestartGame");
        EXPECT_TRUE(ui().VMenu());
        EXPECT_EQ(Shows(ui().starterPack), trip == 0);
        EXPECT_EQ(store.GetInt("stars"), 105);
        EXPECT_EQ(store.GetInt("PocetWarpu"), 2);
        EXPECT_EQ(store.GetInt("PocetRobotu"), 3);
        EXPECT_EQ(store.GetInt("PocetEMP"), 2);
        EXPECT_EQ(store.GetInt("StarterPack"), 1);
        if (trip == 0) {
            Press("UI.StarterPackClose");
            EXPECT_FALSE(Shows(ui().starterPack));
            EXPECT_EQ(nastaveni().zdrojZvuku->Clip(), nastaveni().zvuky[0]);
        }
        driver.RunFor(0.6);
    }
}

TEST_F(UiTest, StarterPackOnFullStocksKeepsThemFull) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const char* const stocks[] = {"stars", "PocetWarpu", "PocetRobotu", "PocetEMP"};
    store.SetInt("Tu", 1);
    for (const char* key : stocks) store.SetInt(key, kMax);
    Build();
    Play();
    random.PushInts({0});
    Crash();
    driver.RunFor(0.3);
    Press("UI.RestartGame");
    ASSERT_TRUE(Shows(ui().starterPack));
    for (const char* key : stocks) EXPECT_EQ(store.GetInt(key), kMax) << key;
    EXPECT_EQ(odmeny().starText->String(), "2.1B");
}

// The quit dialog lies under the starter pack: the back key closes the pack first, and only
// the next press opens the dialog, so a dialog the key opens is never hidden.
TEST_F(UiTest, BackKeyClosesTheStarterPackBeforeOpeningTheQuitDialog) {
    store.SetInt("Tu", 1);
    Build();
    Play();
    random.PushInts({0});
    Crash();
    driver.RunFor(0.3);
    Press("UI.RestartGame");
    ASSERT_TRUE(Shows(ui().starterPack));
    Back();
    EXPECT_FALSE(Shows(ui().starterPack));
    EXPECT_FALSE(Shows(ui().exitDialog));
    Back();
    EXPECT_TRUE(Shows(ui().exitDialog));
}

TEST_F(UiTest, ReturnToTheMenuKeepsAPendingBestScorePost) {
    store.SetInt("Tu", 1);
    Build();
    scene.GetServices().games->SignOut();
    Play();
    Fly();
    Fly();
    ASSERT_EQ(store.GetInt("bestLeaderboard"), 1);
    random.PushInts({0});
    Crash();
    driver.RunFor(0.3);
    Press("UI.RestartGame");
    // Signed out: the post could not be made, so it still waits.
    EXPECT_EQ(store.GetInt("bestLeaderboard"), 1);
    EXPECT_EQ(store.GetInt("bestScore"), 1);
    EXPECT_EQ(ui().bestScoreMenuText->String(), "1");
    EXPECT_EQ(score().GetScore(), 0);
    EXPECT_NEAR(bg().next->Position().y, 26.4f, 1e-4f);
    EXPECT_FLOAT_EQ(rig().Offset(), 0.8f);
    EXPECT_TRUE(ui().VideoContinue());
}

TEST_F(UiTest, MusicPlaysInTheRoundPausesAtGameOverAndResumesOnContinue) {
    store.SetInt("Tu", 1);
    store.SetInt("PocetRobotu", 3);
    Build();
    AudioSource& music = *nastaveni().zvukPozadi;
    EXPECT_FALSE(music.IsPlaying());
    Play();
    driver.RunFor(5.0);
    EXPECT_NEAR(music.Volume(), 0.2f, 0.01f);
    Fly();
    Fly();  // the crash takes one point back; one must remain for a continue
    random.PushInts({0});
    Crash();
    driver.RunFor(5.0);
    EXPECT_TRUE(music.IsPaused());
    Press("Hrac.Continue");
    EXPECT_FALSE(music.IsPaused());
    driver.RunFor(5.0);
    EXPECT_NEAR(music.Volume(), 0.2f, 0.01f);
}

// The game's notice over every screen: a screenshot's file name, or that none was saved; it goes
// after its seconds, over the menu as over a round.
TEST_F(UiTest, TheNoticeSaysWhereAScreenshotWentAndGoesAfterItsSeconds) {
    Build();
    Toast& notice = *ui().oznameni;
    const Text& text = *notice.text;
    ui().OznamSnimek("/data/kestrilo/screenshots/kestrilo-20270101-120000-000.png", true);
    EXPECT_EQ(text.String(), "Screenshot saved: kestrilo-20270101-120000-000.png");
    EXPECT_TRUE(Shows(&notice.GetEntity()));
    Play();
    EXPECT_TRUE(Shows(&notice.GetEntity()));
    ui().OznamSnimek("", false);
    EXPECT_EQ(text.String(), "The screenshot could not be saved");
    driver.RunFor(UI::kOznameniDoba + 0.1);
    EXPECT_FALSE(Shows(&notice.GetEntity()));
}

}  // namespace
}  // namespace kes
