// The back key over the menu and the game-over screen, through the same input path as the
// runner's `back`: each panel or dialog a player can have open there closes first, the topmost
// alone, as its own control would; only then does the screen's own action come (the quit
// dialog in the menu, the back-to-menu dialog after a round). The consent dialog of a first
// launch is the exception: it holds the key.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics/circle_collider2d.h"
#include "services/reklama.h"
#include "support/consent_fixture.h"
#include "support/fake_services.h"
#include "support/first_launch.h"

namespace kes {
namespace {

class BackKeyTest;

struct BackCase {
    const char* name;
    // Saved values that differ from a player past the first launch, before the game starts.
    std::function<void(Store&)> prepare;
    // Opens the overlay as a player does.
    std::function<void(BackKeyTest&)> open;
    // Whether the overlay shows.
    std::function<bool(BackKeyTest&)> shows;
    bool gameOver = false;      // over the game-over screen, not the menu
    bool fromSettings = false;  // opened from the settings drawer, which stays open under it
    bool holds = false;         // the back key only vibrates
};

class BackKeyTest : public test::ConsentFixture, public ::testing::WithParamInterface<BackCase> {
public:
    BackKeyTest() { scene.GetServices().video = &video; }
    // What the table's cases reach.
    using ConsentFixture::analytics;
    using ConsentFixture::Back;
    using ConsentFixture::Press;
    using ConsentFixture::PressInSettings;
    using GameFixture::device;
    using GameFixture::driver;
    using GameFixture::nastaveni;
    using GameFixture::ui;

    // A round of one point that ends at the game-over screen, with no second chance.
    void ReachGameOver() {
        Press("UI.StartGame");
        driver.RunFor(0.5);
        ClearCourse();
        udalosti().Tap();
        driver.RunFor(1.05);
        ClearCourse();
        random.PushInts({0});
        Entity& wall = scene.CreateEntity("wall");
        wall.Tag("Prekazka");
        wall.Position(rocket().Position());
        wall.AddComponent<CircleCollider2D>(0.5f);
        driver.Step(2);
        scene.Destroy(wall);
        driver.RunFor(0.4);
        ASSERT_TRUE(Shows(ui().gameOverScreen));
    }
    Reklama& reklama() { return *game.manager->GetComponent<Reklama>(); }
    bool OnMenu() { return ui().VMenu() && Shows(ui().mainMenu) && !Shows(ui().gameOverScreen); }
    bool OnGameOver() { return !ui().VMenu() && Shows(ui().gameOverScreen); }

    FakeRewardedVideo video;
};

void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.name;
}

TEST_P(BackKeyTest, ClosesTheTopmostOverlayBeforeTheScreenActs) {
    const BackCase& c = GetParam();
    test::PastFirstLaunch(store);
    store.SetInt("Tu", 1);
    store.SetInt("StarterPack", 1);
    if (c.prepare) c.prepare(store);
    Build();
    driver.RunFor(0.5);
    if (c.open) c.open(*this);
    ASSERT_TRUE(c.shows(*this));
    if (c.fromSettings) {
        ASSERT_TRUE(nastaveni().Otevreno());
    }
    const int vibrations = device.Vibrations();

    Back();
    if (c.holds) {
        EXPECT_TRUE(c.shows(*this));
        EXPECT_EQ(device.Vibrations(), vibrations + 1);
        EXPECT_FALSE(Shows(ui().exitDialog));
        return;
    }
    EXPECT_FALSE(c.shows(*this));
    EXPECT_EQ(device.Vibrations(), vibrations);
    EXPECT_FALSE(Shows(ui().exitDialog));
    EXPECT_FALSE(Shows(ui().backToMenu));
    EXPECT_TRUE(c.gameOver ? OnGameOver() : OnMenu());
    if (c.fromSettings) {
        EXPECT_TRUE(nastaveni().Otevreno());
        Back();
        EXPECT_FALSE(nastaveni().Otevreno());
        EXPECT_FALSE(Shows(ui().exitDialog));
    }

    // With nothing left over it, the screen acts.
    Back();
    EXPECT_TRUE(Shows(c.gameOver ? ui().backToMenu : ui().exitDialog));
    EXPECT_TRUE(c.gameOver ? OnGameOver() : OnMenu());
}

bool ShowsRef(BackKeyTest& t, EntityRef UI::*field) {
    const EntityRef& e = t.ui().*field;
    return e && e->ActiveInHierarchy();
}

std::function<bool(BackKeyTest&)> Showing(EntityRef UI::*field) {
    return [field](BackKeyTest& t) { return ShowsRef(t, field); };
}

// Every panel and dialog a player can have open over the menu or the game-over screen.
std::vector<BackCase> Overlays() {
    return {
        BackCase{"ConsentAtTheFirstLaunch", [](Store& s) { s.SetInt("PersonalizaceDialog", 0); },
                 nullptr, Showing(&UI::personalizeAds), false, false, true},
        BackCase{"HowToPlayPanel", [](Store& s) { s.SetInt("tutorialek", 0); }, nullptr,
                 Showing(&UI::tutorialStarGame)},
        BackCase{"RankList", nullptr, [](BackKeyTest& t) { t.Press("UI.RankListButton"); },
                 Showing(&UI::rankList)},
        BackCase{"SettingsDrawer", nullptr,
                 [](BackKeyTest& t) {
                     t.Press("Nastaveni.Otevrit");
                     t.driver.RunFor(0.3);
                 },
                 [](BackKeyTest& t) { return t.nastaveni().Otevreno(); }},
        BackCase{"DeletionQuestion", nullptr,
                 [](BackKeyTest& t) { t.PressInSettings("UI.SmazatDataZAnalytiky"); },
                 Showing(&UI::dialogRestartDat), false, true},
        BackCase{"DeletionErrorNotice", nullptr,
                 [](BackKeyTest& t) {
                     t.PressInSettings("UI.SmazatDataZAnalytiky");
                     t.Press("UI.Smazat");
                     ASSERT_EQ(t.analytics.resets.size(), 1u);
                     t.analytics.resets[0](false);
                     t.driver.Step();
                 },
                 Showing(&UI::dialogRestartDatChyba), false, true},
        BackCase{"PrivacyDialogFromTheSettings", nullptr,
                 [](BackKeyTest& t) { t.PressInSettings("UI.OtevritDialogPerzonalizace"); },
                 Showing(&UI::personalizeAds), false, true},
        BackCase{"DailyRewardOverTheSettingsDrawer", nullptr,
                 [](BackKeyTest& t) { t.PressInSettings("UI.DailyReward"); },
                 [](BackKeyTest& t) { return t.ui().VDailyReward(); }, false, true},
        BackCase{"QuitDialog", nullptr, [](BackKeyTest& t) { t.Back(); }, Showing(&UI::exitDialog)},
        BackCase{"StarterPack", [](Store& s) { s.SetInt("StarterPack", 0); },
                 [](BackKeyTest& t) {
                     t.ReachGameOver();
                     t.Press("UI.RestartGame");
                     t.driver.RunFor(0.3);
                 },
                 Showing(&UI::starterPack)},
        BackCase{"BonusStarsNotice", nullptr,
                 [](BackKeyTest& t) {
                     t.device.SetInternetReachable(true);
                     t.video.loaded = true;
                     t.driver.RunFor(1.1);
                     t.Press("Reklama.SpustitReklamuBody");
                     t.video.Reward();
                     t.driver.Step();
                 },
                 [](BackKeyTest& t) {
                     const EntityRef& e = t.reklama().odmenaDialog;
                     return e && e->ActiveInHierarchy();
                 }},
        BackCase{"BackToMenuDialog", nullptr,
                 [](BackKeyTest& t) {
                     t.ReachGameOver();
                     t.Back();
                 },
                 Showing(&UI::backToMenu), true},
    };
}

std::string CaseName(const ::testing::TestParamInfo<BackCase>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(EachOverlay, BackKeyTest, ::testing::ValuesIn(Overlays()), CaseName);

}  // namespace
}  // namespace kes
