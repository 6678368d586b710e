// The device of recorded play answers the game as a scripted run's device would, so the replay
// takes the same turns, while the real device still does the work.
#include <gtest/gtest.h>

#include "runner/recorded_play_device.h"
#include "runner/script_device.h"
#include "support/fake_device.h"

namespace kes {
namespace {

TEST(RecordedPlayDevice, AnswersAsTheScriptedRunAndForwardsTheRest) {
    FakeDevice real;  // online
    RecordedPlayDevice device(real);
    ScriptDevice scripted;
    EXPECT_EQ(device.InternetReachable(), scripted.InternetReachable());
    for (bool opens : {true, false}) {
        real.SetOpenFails(!opens);  // as when no browser is installed
        for (const char* url : {"https://example.com/rate", "file:///etc/passwd", ""}) {
            SCOPED_TRACE(url);
            EXPECT_EQ(device.OpenUrl(url), scripted.OpenUrl(url));
        }
    }
    // The real device was asked each time and opened the good one while it could.
    ASSERT_EQ(real.OpenedUrls().size(), 1u);
    EXPECT_EQ(real.OpenedUrls()[0], "https://example.com/rate");

    device.Vibrate();
    device.DebugLog("hello");
    EXPECT_FALSE(device.QuitRequested());
    device.Quit();
    EXPECT_EQ(real.Vibrations(), 1);
    EXPECT_EQ(real.LogLines().size(), 1u);
    EXPECT_TRUE(real.QuitRequested());
    EXPECT_TRUE(device.QuitRequested());
}

}  // namespace
}  // namespace kes
