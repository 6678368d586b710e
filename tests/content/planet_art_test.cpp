// The seven planet looks: the world's planet size, named as the planet list stores them, and no
// two alike.
#include "content/art/planet_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "content/art/game_art.h"
#include "planets/generator_planet.h"
#include "planets/sprava_planet.h"
#include "platform/render/picture.h"
#include "support/picture_difference.h"

namespace kes {
namespace {

using test::Difference;

TEST(PlanetArtTest, EveryLookIsNamedForTheListAndClearlyItsOwn) {
    for (int i = 0; i < art::kPlanetArtCount; ++i) {
        SCOPED_TRACE(i);
        const auto look = art::PlanetArt(i);
        EXPECT_EQ(look->Size(), art::PlanetLook(0)->Size());
        EXPECT_EQ(SpravaPlanet::VzhledPodleJmena(look->Name()), i);
        EXPECT_EQ(art::PlanetArt(i + art::kPlanetArtCount), look);
        for (int j = 0; j < i; ++j) EXPECT_GT(Difference(*look, *art::PlanetArt(j)), 0.25f) << j;
    }
}

// The planet dialog's corner mark: a silhouette of whole black pixels (so the recolouring takes
// all of it), a ring wider than the planet, and once the shading lies over the red, the many
// tones of a lit sphere rather than one flat red.
TEST(PlanetArtTest, TheCornerMarkIsARingedPlanetShadedOverItsRedSilhouette) {
    constexpr int kSide = 96;
    const auto mask = art::PlanetGlyphTemplate(kSide);
    ASSERT_EQ(mask->Width(), kSide);
    const auto red = GeneratorPlanet::Prebarvit(*mask);
    int black = 0, minX = kSide, maxX = 0, minY = kSide, maxY = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const Color c = mask->GetPixel(x, y);
            ASSERT_TRUE(c == Color::Rgb8(0, 0, 0) || c.a == 0) << x << "," << y;
            if (c.a == 0) continue;
            ++black;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
            EXPECT_EQ(red->GetPixel(x, y), (Color{1, 0, 0, 1}));
        }
    EXPECT_GT(black, kSide * kSide / 6);
    EXPECT_GT(maxX - minX, (maxY - minY) * 3 / 2);  // the ring reaches out beside the planet

    const auto shade = art::PlanetGlyphShade(kSide);
    const Picture& over = *shade->GetPicture();
    ASSERT_EQ(over.Width(), kSide);
    std::set<uint32_t> tones;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const Color under = red->GetPixel(x, y), top = over.GetPixel(x, y);
            if (under.a == 0) continue;
            auto mix = [&](float a, float b) {
                return static_cast<uint32_t>(std::lround((b * top.a + a * (1 - top.a)) * 255));
            };
            tones.insert(mix(under.r, top.r) << 16 | mix(under.g, top.g) << 8 |
                         mix(under.b, top.b));
        }
    EXPECT_GT(tones.size(), 200u);
}

}  // namespace
}  // namespace kes
