// The consent dialog: what each choice saves, whether analytics collects, that nothing is
// collected before the first accept, the back key's hold, and the links.
#include "services/gdpr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ui/text.h"
#include "platform/ui/toast.h"
#include "screens/ui.h"
#include "services/privacy_page.h"
#include "services/service_config.h"
#include "support/consent_fixture.h"
#include "support/first_launch.h"
#include "support/temp_dir.h"

namespace kes {
namespace {

using Events = std::vector<std::string>;

class GdprTest : public test::ConsentFixture {};

TEST_F(GdprTest, FirstLaunchShowsTheDialogWithBothSwitchesOnAndCollectionOff) {
    Build();
    EXPECT_TRUE(Shows(ui().personalizeAds));
    EXPECT_TRUE(gdpr().ads->IsOn());
    EXPECT_TRUE(gdpr().support->IsOn());
    EXPECT_FALSE(Shows(ui().tutorialStarGame));
    EXPECT_EQ(analytics.events, Events{"collection off"});
    const int before = device.Vibrations();
    Back();
    EXPECT_EQ(device.Vibrations(), before + 1);
    EXPECT_FALSE(Shows(ui().exitDialog));
}

struct AcceptCase {
    bool ads, support;
    const char* personalizace;
    int analytika;
    const char* collection;
};

class GdprAcceptTest : public test::ConsentFixture,
                       public ::testing::WithParamInterface<AcceptCase> {};

TEST_P(GdprAcceptTest, FirstAcceptSavesTheSwitchesAndOpensTheTutorial) {
    const AcceptCase& c = GetParam();
    Build();
    if (!c.ads) Flip(*gdpr().ads);
    if (!c.support) Flip(*gdpr().support);
    Press("GDPR.Accept");
    EXPECT_EQ(store.GetInt("PersonalizaceDialog"), 1);
    EXPECT_EQ(store.GetString("Personalizace"), c.personalizace);
    EXPECT_EQ(store.GetInt("FireBaseAnalytika"), c.analytika);
    EXPECT_EQ(store.GetInt("tutorialek"), 1);
    EXPECT_EQ(analytics.events, (Events{"collection off", c.collection}));
    EXPECT_FALSE(Shows(ui().personalizeAds));
    EXPECT_TRUE(Shows(ui().tutorialStarGame));
    Press("UI.TutorialButton");
    Back();  // the back key works again: the quit dialog
    EXPECT_TRUE(Shows(ui().exitDialog));
}

INSTANTIATE_TEST_SUITE_P(EachSwitchState, GdprAcceptTest,
                         ::testing::Values(AcceptCase{true, true, "1", 1, "collection on"},
                                           AcceptCase{false, true, "0", 1, "collection on"},
                                           AcceptCase{true, false, "1", 0, "collection off"},
                                           AcceptCase{false, false, "0", 0, "collection off"}));

// A later launch: the switches show the saved choices and collection follows them at once.
TEST_F(GdprTest, LaterLaunchesApplyTheSavedChoices) {
    test::PastFirstLaunch(store);
    store.SetString("Personalizace", "0");
    store.SetInt("FireBaseAnalytika", 0);
    Build();
    EXPECT_FALSE(Shows(ui().personalizeAds));
    EXPECT_FALSE(gdpr().ads->IsOn());
    EXPECT_FALSE(gdpr().support->IsOn());
    EXPECT_EQ(analytics.events, Events{"collection off"});
}

// Reopened from the settings: the close control and the back key each leave it with the saved
// choices as they were (the switches flipped meanwhile show the saved ones again next time);
// the accept saves and applies new ones, and the tutorial does not open again.
TEST_F(GdprTest, ReopenedFromTheSettingsItCanBeLeftUnchangedOrAChangeSavedWithoutTheTutorial) {
    test::PastFirstLaunch(store);
    store.SetString("Personalizace", "1");
    store.SetInt("FireBaseAnalytika", 1);
    Build();
    EXPECT_EQ(analytics.events, Events{"collection on"});
    for (const bool byBackKey : {true, false}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close control");
        PressInSettings("UI.OtevritDialogPerzonalizace");
        ASSERT_TRUE(Shows(ui().personalizeAds));
        EXPECT_TRUE(gdpr().ads->IsOn());
        EXPECT_TRUE(gdpr().support->IsOn());
        Flip(*gdpr().support);
        Flip(*gdpr().ads);
        const int before = device.Vibrations();
        if (byBackKey)
            Back();
        else
            Press("GDPR.Zrusit");
        EXPECT_FALSE(Shows(ui().personalizeAds));
        EXPECT_EQ(device.Vibrations(), before);
        EXPECT_FALSE(Shows(ui().exitDialog));
        EXPECT_EQ(store.GetString("Personalizace"), "1");
        EXPECT_EQ(store.GetInt("FireBaseAnalytika"), 1);
        EXPECT_EQ(analytics.events, Events{"collection on"});
        EXPECT_TRUE(ui().povolitSoftTlacitka);
        Back();  // the drawer the dialog was opened from
    }

    PressInSettings("UI.OtevritDialogPerzonalizace");
    EXPECT_TRUE(gdpr().ads->IsOn());
    Flip(*gdpr().support);
    Flip(*gdpr().ads);
    Press("GDPR.Accept");
    EXPECT_EQ(store.GetString("Personalizace"), "0");
    EXPECT_EQ(store.GetInt("FireBaseAnalytika"), 0);
    EXPECT_EQ(analytics.events, (Events{"collection on", "collection off"}));
    EXPECT_FALSE(Shows(ui().tutorialStarGame));
    EXPECT_FALSE(Shows(ui().personalizeAds));
    Back();  // the drawer
    Back();
    EXPECT_TRUE(Shows(ui().exitDialog));
}

// At the first launch the dialog has no way out but its accept: no close control, and the
// close operation, reached anyway, only refuses.
TEST_F(GdprTest, FirstLaunchOffersNoWayOutButTheAccept) {
    Build();
    ASSERT_TRUE(Shows(ui().personalizeAds));
    EXPECT_FALSE(Shows(gdpr().zavrit));
    const int before = device.Vibrations();
    gdpr().Zrusit();
    driver.Step();
    EXPECT_EQ(device.Vibrations(), before + 1);
    EXPECT_TRUE(Shows(ui().personalizeAds));
    EXPECT_EQ(store.GetInt("PersonalizaceDialog"), 0);
    Press("GDPR.Accept");
    Press("UI.TutorialButton");
    PressInSettings("UI.OtevritDialogPerzonalizace");
    EXPECT_TRUE(Shows(gdpr().zavrit));
}

// The accept gives the back key back by itself, even where its control calls nothing else.
TEST_F(GdprTest, AcceptAloneUnblocksTheBackKey) {
    Build();
    ASSERT_FALSE(ui().povolitSoftTlacitka);
    gdpr().Accept();
    EXPECT_TRUE(ui().povolitSoftTlacitka);
}

// Score and spending events reach the service only once the player has accepted with analytics
// allowed; before that they are dropped, not kept for later.
TEST_F(GdprTest, NoEventBeforeTheFirstAcceptAndNoneWhileAnalyticsIsOff) {
    Build();
    odmeny().SetStar(-15);
    score().NulovaniScore();
    EXPECT_EQ(analytics.events, Events{"collection off"});

    Press("GDPR.Accept");
    odmeny().SetStar(10);
    score().SetScore('+');
    score().NulovaniScore();
    EXPECT_EQ(analytics.events,
              (Events{"collection off", "collection on",
                      "spend_virtual_currency virtual_currency_name=10", "post_score score=1"}));

    analytics.events.clear();
    Press("UI.TutorialButton");
    PressInSettings("UI.OtevritDialogPerzonalizace");
    Flip(*gdpr().support);
    Press("GDPR.Accept");
    odmeny().SetStar(10);
    EXPECT_EQ(analytics.events, Events{"collection off"});
}

// A saved choice the game never writes reads as off.
TEST_F(GdprTest, AnAnalyticsChoiceOtherThanZeroOrOneCollectsNothing) {
    test::PastFirstLaunch(store);
    store.SetInt("FireBaseAnalytika", 2);
    Build();
    odmeny().SetStar(10);
    EXPECT_EQ(analytics.events, Events{"collection off"});
    EXPECT_FALSE(gdpr().support->IsOn());
}

// A link with an address opens it; one without opens the game's own page, written into the
// data folder first, saying what the game keeps, where and how to delete it.
TEST_F(GdprTest, EachLinkOpensItsAddressOrTheGamesOwnPage) {
    Build();
    test::TempDir dir;
    gdpr().slozkaStranky = dir.path();
    gdpr().adPrivacyPage = "https://example.org/a";
    gdpr().analyticsPolicyPage = "";
    gdpr().privacyPolicyPage = "";
    Press("GDPR.AdPrivacy");
    Press("GDPR.AnalyticPrivacy");
    Press("GDPR.KestriloPrivacy");
    EXPECT_EQ(device.OpenedUrls(), std::vector<std::string>{"https://example.org/a"});
    const std::string page = (dir.path() / "privacy.html").string();
    EXPECT_EQ(device.OpenedPages(), (std::vector<std::string>{page, page}));
    std::ifstream in(page);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, BuiltInPrivacyPage());
    for (const char* says : {"kestrilo.db", "analytics.jsonl", "screenshots/", "desktop.window.",
                             "~/.local/share/kestrilo", "the bin", "delete the data folder"})
        EXPECT_NE(text.find(says), std::string::npos) << says;
    EXPECT_FALSE(ui().oznameni->Showing());

    // The build's own configuration has no addresses: every link opens the game's page.
    EXPECT_TRUE(BuiltInServiceConfig().privacyPolicyPage.empty());
}

// Nothing to open it with: the player is told where the page is, and the page is still there.
TEST_F(GdprTest, WhenNothingCanOpenAPageTheNoticeSaysWhereItIs) {
    Build();
    test::TempDir dir;
    gdpr().slozkaStranky = dir.path();
    gdpr().adPrivacyPage = "https://example.org/a";
    gdpr().privacyPolicyPage = "";
    device.SetOpenFails(true);
    auto notice = [&] { return ui().oznameni->text->String(); };
    Press("GDPR.KestriloPrivacy");
    EXPECT_TRUE(ui().oznameni->Showing());
    EXPECT_EQ(notice(), "No browser could be opened. The page is at\n" + dir.path().string() +
                            "/\nprivacy.html");
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "privacy.html"));
    Press("GDPR.AdPrivacy");
    EXPECT_EQ(notice(), "No browser could be opened. The page is at\nhttps://example.org/a");
    // Started, then given up by the opener (no browser after all): told as soon as it is heard.
    device.SetOpenFails(false);
    ui().oznameni->Hide();
    Press("GDPR.KestriloPrivacy");
    EXPECT_FALSE(ui().oznameni->Showing());
    device.FailLater((dir.path() / "privacy.html").string());
    driver.Step();
    EXPECT_TRUE(ui().oznameni->Showing());
    EXPECT_EQ(notice(), "No browser could be opened. The page is at\n" + dir.path().string() +
                            "/\nprivacy.html");

    // A folder that cannot be made (a file in its way): nothing to open, and the player is told.
    const size_t opened = device.OpenedPages().size();
    std::ofstream(dir.path() / "blocked") << "x";
    gdpr().slozkaStranky = dir.path() / "blocked" / "inside";
    Press("GDPR.KestriloPrivacy");
    EXPECT_EQ(device.OpenedPages().size(), opened);
    EXPECT_EQ(notice(), "The privacy page could not be written");
}

}  // namespace
}  // namespace kes
