// The analytics data's deletion (its confirmation, the reset's success and failure) and the
// first-run hints: the start tutorial and the rank list's hint.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/headless_driver.h"
#include "platform/store/sqlite_store.h"
#include "platform/ui/text.h"
#include "platform/ui/toast.h"
#include "progress/xp_system.h"
#include "runner/runner.h"
#include "services/local_analytics.h"
#include "services/local_services.h"
#include "support/consent_fixture.h"
#include "support/first_launch.h"
#include "support/temp_dir.h"

namespace kes {
namespace {

using Events = std::vector<std::string>;

class DeletionTest : public test::ConsentFixture {
protected:
    void SetUp() override {
        test::PastFirstLaunch(store);
        Build();
    }
};

TEST_F(DeletionTest, CancelClosesTheQuestionAndDeletesNothing) {
    PressInSettings("UI.SmazatDataZAnalytiky");
    ASSERT_TRUE(Shows(ui().dialogRestartDat));
    Press("UI.Nesmazat");
    EXPECT_FALSE(Shows(ui().dialogRestartDat));
    EXPECT_TRUE(analytics.resets.empty());
}

TEST_F(DeletionTest, AFailedResetShowsTheErrorNoticeAndASuccessfulOneNothing) {
    PressInSettings("UI.SmazatDataZAnalytiky");
    Press("UI.Smazat");
    EXPECT_FALSE(Shows(ui().dialogRestartDat));
    ASSERT_EQ(analytics.resets.size(), 1u);
    analytics.resets[0](true);
    driver.Step();
    EXPECT_FALSE(Shows(ui().dialogRestartDatChyba));
    // Done: the player is told in plain words.
    EXPECT_TRUE(ui().oznameni->Showing());
    EXPECT_EQ(ui().oznameni->text->String(), "Usage statistics deleted");
    ui().oznameni->Hide();

    // Again at once: each confirm asks for a reset of its own.
    Press("UI.SmazatDataZAnalytiky");
    Press("UI.Smazat");
    ASSERT_EQ(analytics.resets.size(), 2u);
    analytics.resets[1](false);
    driver.Step();
    EXPECT_TRUE(Shows(ui().dialogRestartDatChyba));
    EXPECT_FALSE(ui().oznameni->Showing());  // a failure is its own notice, never "deleted"
    Press("UI.ChybaDialogOK");
    EXPECT_FALSE(Shows(ui().dialogRestartDatChyba));
    EXPECT_EQ(store.GetInt("PersonalizaceDialog"), 1);  // the saved game is not touched
}

// With the desktop's own analytics: the file beside the saved game goes, and when it cannot
// (a folder with content where the file belongs) the player is told.
TEST(DeletionOfTheFile, TheFileIsDeletedOrTheErrorNoticeShows) {
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "cannot be deleted" : "deleted");
        test::TempDir dir;
        auto store = SqliteStore::Open(dir.path() / "kestrilo.db");
        test::PastFirstLaunch(*store);
        store->SetInt("FireBaseAnalytika", 1);
        ManualClock clock(DefaultRunnerStart());
        FakeDevice device;
        SeededRandom random(1);
        Scene scene;
        scene.GetServices() = Services{&random, &clock, store.get(), &device};
        GameScene game = BuildGameScene(scene);
        HeadlessDriver driver(scene);
        driver.RunFor(0.5);
        const auto file = dir.path() / LocalAnalytics::kFileName;
        game.manager->GetComponent<Odmeny>()->SetStar(-15);
        ASSERT_TRUE(std::filesystem::is_regular_file(file));
        if (blocked) {
            std::filesystem::remove(file);
            std::filesystem::create_directories(file / "inside");
        }
        UI& ui = *game.manager->GetComponent<UI>();
        ASSERT_TRUE(test::FingerPress(scene, "Nastaveni.Otevrit"));
        driver.RunFor(0.4);
        ASSERT_TRUE(test::FingerPress(scene, "UI.SmazatDataZAnalytiky"));
        driver.RunFor(0.1);
        ASSERT_TRUE(test::FingerPress(scene, "UI.Smazat"));
        driver.RunFor(0.1);
        EXPECT_EQ(std::filesystem::exists(file), blocked);
        EXPECT_EQ(ui.dialogRestartDatChyba->ActiveSelf(), blocked);
    }
}

class HintsTest : public test::ConsentFixture {};

// Accept, tutorial, hint, rank list: the first launch's sequence and its edges.
TEST_F(HintsTest, TutorialThenRankHintUntilTheRankListIsOpenedOnce) {
    Build();
    EXPECT_FALSE(Shows(ui().rankTutorial));
    Press("GDPR.Accept");
    EXPECT_TRUE(Shows(ui().tutorialStarGame));
    EXPECT_FALSE(Shows(ui().rankTutorial));  // opening the tutorial leaves the hint alone
    Press("UI.TutorialButton");
    EXPECT_FALSE(Shows(ui().tutorialStarGame));
    EXPECT_TRUE(Shows(ui().rankTutorial));

    Press("UI.RankListButton");  // the insignia under the hint takes the touch
    EXPECT_TRUE(Shows(ui().rankList));
    EXPECT_FALSE(Shows(ui().rankTutorial));
    EXPECT_EQ(store.GetInt("TutorialRank"), 1);
    Press("UI.RankListButton");  // its close
    EXPECT_FALSE(Shows(ui().rankList));

    // Opened and closed again once the list has been seen: the hint stays away.
    ui().TutorialButton();
    EXPECT_TRUE(Shows(ui().tutorialStarGame));
    Press("UI.TutorialButton");
    EXPECT_FALSE(Shows(ui().rankTutorial));
}

TEST_F(HintsTest, LaterLaunchesBringTheHintBackUntilTheListIsOpened) {
    const struct {
        const char* name;
        int tutorialek, tutorialRank;
        bool tutorial, hint;
    } cases[] = {
        {"consent given, tutorial never opened", 0, 0, true, false},
        {"tutorial seen, rank list never opened", 1, 0, false, true},
        {"rank list opened once", 1, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStore saved;
        saved.SetInt("PersonalizaceDialog", 1);
        saved.SetInt("tutorialek", c.tutorialek);
        saved.SetInt("TutorialRank", c.tutorialRank);
        Scene launch;
        launch.GetServices() = Services{&random, &clock, &saved, &device};
        GameScene g = BuildGameScene(launch);
        HeadlessDriver(launch).Step();
        const UI& u = *g.manager->GetComponent<UI>();
        EXPECT_EQ(u.tutorialStarGame->ActiveInHierarchy(), c.tutorial);
        EXPECT_EQ(u.rankTutorial->ActiveInHierarchy(), c.hint);
    }
}

// The rank list marks the player's own rank, and the mark follows a level-up while it is open.
TEST_F(HintsTest, TheRankListMarksThePlayersOwnRank) {
    test::PastFirstLaunch(store);
    store.SetInt("lvlXP", 7);
    store.SetInt("mini", static_cast<int>(XPsystem::Prah(6)));
    store.SetInt("zakladni", static_cast<int>(XPsystem::Prah(7)));
    store.SetFloat("XPcka", static_cast<float>(XPsystem::Prah(6)));
    Build();
    XPsystem& xp = *game.manager->GetComponent<XPsystem>();
    auto marked = [&] {
        std::vector<int> out;
        for (int i = 0; i < XPsystem::kRanks; ++i)
            if (xp.hodnostVyznaceni[static_cast<size_t>(i)]->ActiveSelf()) out.push_back(i);
        return out;
    };
    Press("UI.RankListButton");
    ASSERT_TRUE(Shows(ui().rankList));
    EXPECT_EQ(marked(), std::vector<int>{2});                                // levels 6 to 8
    xp.PridejXP(static_cast<float>(XPsystem::Prah(8) - XPsystem::Prah(6)));  // to level 9
    EXPECT_EQ(marked(), std::vector<int>{3});
}

}  // namespace
}  // namespace kes
