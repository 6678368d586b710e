// The rocket's fifteen looks: each the rocket's size and attitude, and no two alike.
#include "content/art/ship_art.h"

#include <gtest/gtest.h>

#include <string>

#include "content/art/game_art.h"

namespace kes {
namespace {

// The share of the two pictures' pixels (same size) whose colour or coverage clearly differs.
float Difference(const Sprite& a, const Sprite& b) {
    const Picture& pa = *a.GetPicture();
    const Picture& pb = *b.GetPicture();
    if (pa.Width() != pb.Width() || pa.Height() != pb.Height()) return 1;
    int differ = 0, painted = 0;
    for (int y = 0; y < pa.Height(); ++y) {
        for (int x = 0; x < pa.Width(); ++x) {
            const Color ca = pa.GetPixel(x, y), cb = pb.GetPixel(x, y);
            if (ca.a < 0.3f && cb.a < 0.3f) continue;
            ++painted;
            const float d = std::abs(ca.r * ca.a - cb.r * cb.a) +
                            std::abs(ca.g * ca.a - cb.g * cb.a) +
                            std::abs(ca.b * ca.a - cb.b * cb.a) + std::abs(ca.a - cb.a);
            differ += d > 0.4f;
        }
    }
    return painted ? static_cast<float>(differ) / static_cast<float>(painted) : 0;
}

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
