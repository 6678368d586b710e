// The colour-vision simulation and the contrast ratio the colour and text checks stand on,
// against values worked out by hand from the published matrices and the luminance formula.
#include "support/colour_vision.h"

#include <gtest/gtest.h>

namespace kes {
namespace {

using test::ContrastRatio;
using test::RelativeLuminance;
using test::Simulate;
using test::Vision;

TEST(ColourVision, ContrastRatiosOfKnownPairs) {
    EXPECT_NEAR(ContrastRatio(Color::White(), Color::Black()), 21.0f, 0.01f);
    EXPECT_NEAR(ContrastRatio(Color::Black(), Color::White()), 21.0f, 0.01f);
    EXPECT_NEAR(ContrastRatio(Color::Rgb8(90, 90, 90), Color::Rgb8(90, 90, 90)), 1.0f, 1e-5f);
    // The lightest grey that still reads on white at 4.5:1.
    EXPECT_NEAR(ContrastRatio(Color::Rgb8(118, 118, 118), Color::White()), 4.54f, 0.01f);
    EXPECT_NEAR(RelativeLuminance(Color::Rgb8(255, 0, 0)), 0.2126f, 1e-4f);
}

TEST(ColourVision, EachDeficiencyMovesColoursAsItsMatrixSays) {
    struct Case {
        Vision vision;
        Color in;
        Color out;  // sRGB bytes from the matrix column, linear light converted back
        float luminance;
    };
    const Case cases[] = {
        // Pure red loses most of its light to a protanope and stays yellowish to a deuteranope.
        {Vision::Protanopia, Color::Rgb8(255, 0, 0), Color::Rgb8(109, 95, 0), 0.1143f},
        {Vision::Deuteranopia, Color::Rgb8(255, 0, 0), Color::Rgb8(163, 144, 0), 0.2784f},
        // Pure blue turns teal and dark to a tritanope.
        {Vision::Tritanopia, Color::Rgb8(0, 0, 255), Color::Rgb8(0, 107, 150), 0.1275f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(test::VisionName(k.vision));
        const Color seen = Simulate(k.in, k.vision);
        EXPECT_NEAR(seen.r, k.out.r, 1.0f / 255);
        EXPECT_NEAR(seen.g, k.out.g, 1.0f / 255);
        EXPECT_NEAR(seen.b, k.out.b, 1.0f / 255);
        EXPECT_NEAR(RelativeLuminance(seen), k.luminance, 1e-3f);
    }
    // Greys are seen as they are by every vision (each matrix keeps white white).
    for (Vision v : test::kVisions)
        for (int g : {0, 60, 128, 255}) {
            const Color grey = Color::Rgb8(g, g, g), seen = Simulate(grey, v);
            EXPECT_NEAR(seen.r, grey.r, 2.0f / 255) << test::VisionName(v) << " " << g;
            EXPECT_NEAR(seen.g, grey.g, 2.0f / 255) << test::VisionName(v) << " " << g;
            EXPECT_NEAR(seen.b, grey.b, 2.0f / 255) << test::VisionName(v) << " " << g;
        }
}

}  // namespace
}  // namespace kes
