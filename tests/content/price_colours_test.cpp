// A price the player cannot pay is drawn in the refused colour; that colour must keep the
// price readable (a contrast of 4.5:1 at least) on every plate a price stands on.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/art/palette.h"
#include "content/art/ui_art.h"
#include "platform/render/picture.h"
#include "support/colour_vision.h"

namespace kes {
namespace {

using test::ContrastRatio;
using test::Over;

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
