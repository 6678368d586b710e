// The flash counter on made-up frames: what must fail (a strobe, a red strobe) and what must
// pass (a slow pulse, a small strobe, flicker among bright states).
#include "support/flash_counter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace kes::test {
namespace {

// A phone's 360 x 640 CSS pixels in cells of 4.
constexpr int kWidth = 90, kHeight = 160, kFps = 60;
constexpr float kCss = 4;

LinearRgb Grey(float v) {
    return {v, v, v};
}

// Two seconds of frames; `look(frame, x, y)` gives each cell's colour.
FlashCount Count(const std::function<LinearRgb(int, int, int)>& look) {
    FlashCounter counter(kWidth, kHeight, kCss, kFps);
    std::vector<LinearRgb> frame(static_cast<size_t>(kWidth * kHeight));
    for (int f = 0; f < 2 * kFps; ++f) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                frame[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] = look(f, x, y);
        counter.Add(frame);
    }
    return counter.Worst();
}

// On for `period / 2` frames, off for as many.
bool Lit(int frame, int period) {
    return frame % period < period / 2;
}

// Inside a square of `side` CSS pixels in the middle of the screen.
bool Inside(int x, int y, float side) {
    const float half = side / kCss / 2;
    return std::abs(x + 0.5f - kWidth / 2.0f) < half && std::abs(y + 0.5f - kHeight / 2.0f) < half;
}

TEST(FlashCounter, CountsGeneralAndRedFlashesOverALargeAreaOnly) {
    struct Case {
        const char* what;
        std::function<LinearRgb(int, int, int)> look;
        int general, red;  // at least; -1: exactly 0
    };
    const Case kCases[] = {
        {"a 10 Hz white strobe over the whole screen",
         [](int f, int, int) { return Grey(Lit(f, 6) ? 1 : 0); }, 4, -1},
        {"a 10 Hz strobe in a square of 140 CSS pixels, under a quarter of the field",
         [](int f, int x, int y) { return Grey(Inside(x, y, 140) && Lit(f, 6) ? 1 : 0); }, -1, -1},
        {"a 10 Hz strobe in a square of 200 CSS pixels, over a quarter of the field",
         [](int f, int x, int y) { return Grey(Inside(x, y, 200) && Lit(f, 6) ? 1 : 0); }, 4, -1},
        {"a 10 Hz flicker between bright states (the darker above 0.8)",
         [](int f, int, int) { return Grey(Lit(f, 6) ? 1 : 0.85f); }, -1, -1},
        {"a 6 Hz strobe of saturated red against grey of the same luminance",
         [](int f, int, int) {
             return Lit(f, 10) ? LinearRgb{0.9f, 0, 0} : Grey(0.19f);
         },
         -1, 4},
        {"red going to black and back, twice a second",
         [](int f, int, int) {
             return Lit(f, 30) ? LinearRgb{0.9f, 0, 0} : Grey(0);
         },
         2, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const FlashCount n = Count(c.look);
        if (c.general < 0)
            EXPECT_EQ(n.general, 0);
        else
            EXPECT_GE(n.general, c.general);
        if (c.red < 0)
            EXPECT_EQ(n.red, 0);
        else
            EXPECT_GE(n.red, c.red);
        const bool fails = n.general > FlashCounter::kMaxFlashesPerSecond ||
                           n.red > FlashCounter::kMaxFlashesPerSecond;
        EXPECT_EQ(fails, c.general >= 4 || c.red >= 4);
    }
}

// A slow pulse is still a pulse: once a second counts as one flash a second, not as none and
// not as more, whatever the frame rate makes of each step.
TEST(FlashCounter, ASlowPulseAddsUpItsSmallSteps) {
    const float kPi = 3.14159265f;
    const FlashCount n = Count([kPi](int f, int, int) {
        return Grey(0.5f - 0.5f * std::cos(2 * kPi * static_cast<float>(f) / kFps));
    });
    EXPECT_EQ(n.general, 1);
}

TEST(FlashCounter, AveragesPicturesInLinearLight) {
    // Black and white side by side average to half the light, not to sRGB 128.
    const std::vector<uint32_t> pixels = {0xFF000000u, 0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu};
    const std::vector<LinearRgb> cells = AverageCells(pixels.data(), 2, 2, 2, 2);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_NEAR(cells[0].r, 0.5f, 1e-6f);
    EXPECT_NEAR(LinearFromSrgb8(128), 0.2158f, 1e-3f);
}

}  // namespace
}  // namespace kes::test
