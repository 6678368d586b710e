/*
 * Checks the view shake that takes the place of a controller's vibration, by handing it chosen
 * times in seconds and measuring the offset it gives back. Vibrate sets the start, ShakeOffset is
 * asked about times before, during and after, and LargestOffset samples a whole span. A span
 * leaves out its end, so the one up to kEnd and the one from kEnd on do not share an instant.
 */
#include "platform/sdl/vibration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kes {
namespace {

float Size(Vec2 v) {
    return std::hypot(v.x, v.y);
}

// The largest offset over [from, to) seconds, sampled at 1 ms.
float LargestOffset(const DesktopVibration& v, double from, double to) {
    float largest = 0;
    for (double t = from; t < to; t += 0.001) largest = std::max(largest, Size(v.ShakeOffset(t)));
    return largest;
}

TEST(DesktopVibration, WithoutAControllerTheViewShakesBrieflyAndDiesDown) {
    DesktopVibration v(false);
    constexpr double kAt = 100;
    constexpr double kEnd = kAt + DesktopVibration::kShakeSeconds;
    EXPECT_EQ(LargestOffset(v, 0, 200), 0.0f) << "still before any vibration";

    v.Vibrate(kAt);
    EXPECT_EQ(LargestOffset(v, kAt - 1, kAt), 0.0f);
    EXPECT_GT(Size(v.ShakeOffset(kAt)), 1.0f) << "the shake shows on the very next frame";
    const float early = LargestOffset(v, kAt, kAt + 0.06);
    const float late = LargestOffset(v, kEnd - 0.06, kEnd);
    // Each axis may reach kShakePixels, so the diagonal is longer by the square root of two.
    EXPECT_LE(early, DesktopVibration::kShakePixels * std::sqrt(2.0f));
    EXPECT_GT(early, 2 * late) << "it dies down";
    EXPECT_EQ(LargestOffset(v, kEnd, kEnd + 1), 0.0f);
}

TEST(DesktopVibration, WithReducedMotionTheViewKeepsStill) {
    DesktopVibration v(false);
    v.Vibrate(10, false);
    EXPECT_EQ(LargestOffset(v, 10, 11), 0.0f);
}

TEST(DesktopVibration, AnotherVibrationStartsTheShakeAfresh) {
    DesktopVibration v(false);
    v.Vibrate(10);
    v.Vibrate(10.1);
    EXPECT_GT(Size(v.ShakeOffset(10.1)), 1.0f);
    EXPECT_GT(LargestOffset(v, 10.2, 10.25), 0.0f) << "past the first shake's end";
}

TEST(DesktopVibration, ControllerSearchWithNoneConnectedFallsBackToTheShake) {
    DesktopVibration v(true);
    v.Vibrate(1);
    // The joystick count means something only once SDL's controller subsystem is up, so that is
    // asked first.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0 && SDL_NumJoysticks() > 0)
        GTEST_SKIP() << "a controller is connected here";
    EXPECT_GT(Size(v.ShakeOffset(1)), 1.0f);
    v.Vibrate(1.5);  // within the rescan pause: no new search, still a shake
    EXPECT_GT(Size(v.ShakeOffset(1.5)), 1.0f);
}

}  // namespace
}  // namespace kes
