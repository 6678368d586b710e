// The share control on the game-over screen: the message with the best score and the store
// link, a space between them, handed to the share service at the end of the frame, and the
// "Copied" notice for a moment.
#include <gtest/gtest.h>

#include <string>

#include "services/service_config.h"
#include "services/share_script.h"
#include "support/fake_services.h"
#include "support/finger.h"
#include "support/first_launch.h"
#include "support/game_fixture.h"

namespace kes {
namespace {

class ShareScriptTest : public test::GameFixture {
protected:
    ShareScriptTest() { scene.GetServices().share = &share; }
    FakeShare share;
};

TEST_F(ShareScriptTest, SharesTheBestScoreAndTheLinkAndShowsTheNotice) {
    struct Case {
        const char* best;  // nullptr: never set
        const char* score;
    };
    const std::string link = BuiltInServiceConfig().storePage;
    ASSERT_FALSE(link.empty());
    store.SetInt("Tu", 1);
    test::PastFirstLaunch(store);
    Build();
    ui().gameOverScreen->SetActive(true);
    const auto& script = *game.screens->GetComponentInChildren<ShareScript>(true);
    for (const Case& c : {Case{nullptr, "0"}, Case{"37", "37"}}) {
        SCOPED_TRACE(c.score);
        if (c.best) store.SetInt("bestScore", std::stoi(c.best));
        share.shares.clear();
        ASSERT_TRUE(test::FingerPress(scene, "ShareScript.OnAndroidTextSharingClick"));
        driver.Step(2);
        ASSERT_EQ(share.shares.size(), 1u);
        EXPECT_EQ(share.shares[0].subject, "Kestrilo!");
        EXPECT_EQ(share.shares[0].chooserTitle, "Share Via");
        EXPECT_EQ(share.shares[0].text,
                  std::string("Try it on Google Play and let's see if you beat my high score (") +
                      c.score + ") ! " + link);
        EXPECT_EQ(script.bestScore, c.score);
        EXPECT_TRUE(script.zkopirovano->ActiveSelf());
        driver.RunFor(ShareScript::kNoticeSeconds);
        EXPECT_FALSE(script.zkopirovano->ActiveSelf());
    }
    // Without a link configured the message goes alone, with nothing trailing.
    EXPECT_EQ(ShareScript::ZpravaSOdkazem("Hi !", ""), "Hi !");
}

// The notice follows what became of the share, however late the platform learns it: a refused
// or cancelled share shows nothing, a pending one shows it only once it worked.
TEST_F(ShareScriptTest, TheNoticeFollowsTheOutcomeNotTheCall) {
    struct Case {
        const char* name;
        ShareOutcome start;
        ShareOutcome later;  // what a pending share settles to after some frames
        bool notice;
    };
    store.SetInt("Tu", 1);
    test::PastFirstLaunch(store);
    Build();
    ui().gameOverScreen->SetActive(true);
    const auto& script = *game.screens->GetComponentInChildren<ShareScript>(true);
    for (const Case& c :
         {Case{"refused", ShareOutcome::Failed, ShareOutcome::Failed, false},
          Case{"later shared", ShareOutcome::Pending, ShareOutcome::Shared, true},
          Case{"later refused", ShareOutcome::Pending, ShareOutcome::Failed, false}}) {
        SCOPED_TRACE(c.name);
        share.shares.clear();
        share.outcome = c.start;
        ASSERT_TRUE(test::FingerPress(scene, "ShareScript.OnAndroidTextSharingClick"));
        driver.Step(2);
        ASSERT_EQ(share.shares.size(), 1u);
        driver.Step(30);
        EXPECT_FALSE(script.zkopirovano->ActiveSelf()) << "shown before the share worked";
        *share.shares[0].result = c.later;
        driver.Step(2);
        EXPECT_EQ(script.zkopirovano->ActiveSelf(), c.notice);
        driver.RunFor(ShareScript::kNoticeSeconds);
    }
}

}  // namespace
}  // namespace kes
