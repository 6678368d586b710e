// A price the player cannot pay is drawn in the refused colour; that colour must keep the
// price readable (a contrast of 4.5:1 at least) on every plate a price stands on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/art/palette.h"
#include "content/art/ui_art.h"
#include "platform/render/picture.h"

namespace kes {
namespace {

float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float RelativeLuminance(Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastRatio(Color a, Color b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Over(Color top, Color below) {
    const auto mix = [&](float t, float b) { return t * top.a + b * (1 - top.a); };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 1};
}

TEST(PriceColours, TheRefusedColourStaysReadableOnEveryPlateAPriceStandsOn) {
    struct Case {
        const char* where;
        ui_art::Plate plate;
        Color refused;
    };
    // The laboratory's cards and panels, the materializer's chip (over the night backdrop), and
    // the gold buttons of the shop, the planet dialog and the robot continue.
    const Case cases[] = {
        {"panel", ui_art::Plate::Panel, palette::kRefused},
        {"chip", ui_art::Plate::Chip, palette::kRefused},
        {"gold button", ui_art::Plate::Primary, palette::kRefusedOnLight},
    };
    constexpr int kW = 200, kH = 100;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.where);
        const auto sprite = ui_art::MakePlate(k.plate, kW, kH);
        const Picture& p = *sprite->GetPicture();
        const RectI r = sprite->Rect();
        float worst = 100;
        // The middle band, where a price's digits are, down the whole gradient.
        for (int y = r.y + r.h / 4; y < r.y + r.h * 3 / 4; ++y) {
            const Color under = Over(p.GetPixel(r.x + r.w / 2, y), palette::kNight);
            worst = std::min(worst, ContrastRatio(k.refused, under));
        }
        EXPECT_GE(worst, 4.5f);
    }
}

}  // namespace
}  // namespace kes
