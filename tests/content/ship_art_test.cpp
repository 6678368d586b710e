// The rocket's fifteen looks: each the rocket's size and attitude, and no two alike.
#include "content/art/ship_art.h"

#include <gtest/gtest.h>

#include <string>

#include "content/art/game_art.h"
#include "support/picture_difference.h"

namespace kes {
namespace {

using test::Difference;

TEST(ShipArtTest, EveryLookIsTheRocketsSizeAndClearlyItsOwn) {
    EXPECT_EQ(art::ShipLook(0), art::Rocket());
    for (int i = 0; i < art::kShipLookCount; ++i) {
        SCOPED_TRACE(i);
        const auto look = art::ShipLook(i);
        EXPECT_EQ(look->Size(), art::Rocket()->Size());
        EXPECT_FLOAT_EQ(look->PixelsPerUnit(), art::kPixelsPerUnit);
        EXPECT_EQ(art::ShipLook(i + art::kShipLookCount), look);  // indices wrap
        for (int j = 0; j < i; ++j) {
            EXPECT_GT(Difference(*look, *art::ShipLook(j)), 0.25f) << "world look " << j;
            EXPECT_GT(Difference(*art::ShipPreview(i), *art::ShipPreview(j)), 0.25f)
                << "preview " << j;
        }
    }
}

}  // namespace
}  // namespace kes
