// The short notice: up for its seconds, restarted by a second showing, paused while hidden with
// its screen, and gone at once when told.
#include <gtest/gtest.h>

#include "platform/headless/headless_driver.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"
#include "platform/ui/toast.h"

namespace kes {
namespace {

TEST(UiToast, ShowsForItsSecondsAndASecondShowingRestartsTheTime) {
    Scene scene;
    Entity& screen = scene.CreateEntity("Screen");
    Entity& notice = scene.CreateEntity("Notice", &screen);
    auto& text = notice.AddComponent<Text>();
    auto& toast = notice.AddComponent<Toast>();
    toast.text = &text;
    notice.SetActive(false);
    HeadlessDriver driver(scene);

    toast.Show("first", 1);
    EXPECT_TRUE(toast.Showing());
    EXPECT_EQ(text.String(), "first");
    driver.RunFor(0.6);
    toast.Show("second", 1);
    driver.RunFor(0.6);
    EXPECT_TRUE(notice.ActiveSelf());  // 1.2 s after the first, 0.6 s after the second
    EXPECT_EQ(text.String(), "second");
    driver.RunFor(0.5);
    EXPECT_FALSE(notice.ActiveSelf());
    EXPECT_FALSE(toast.Showing());

    // Its screen closed over it: the time waits, and runs on once the screen is back.
    toast.Show(1);
    EXPECT_EQ(text.String(), "second");
    driver.RunFor(0.5);
    screen.SetActive(false);
    driver.RunFor(3);
    screen.SetActive(true);
    EXPECT_TRUE(notice.ActiveInHierarchy());
    driver.RunFor(0.6);
    EXPECT_FALSE(notice.ActiveSelf());

    toast.Show(5);
    toast.Hide();
    EXPECT_FALSE(notice.ActiveSelf());
    EXPECT_FALSE(ShowToast(&screen, 1));  // no notice there
    EXPECT_TRUE(ShowToast(&notice, 1));
    EXPECT_TRUE(toast.Showing());
}

}  // namespace
}  // namespace kes
