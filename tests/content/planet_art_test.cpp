// The seven planet looks: the world's planet size, named as the planet list stores them, and no
// two alike.
#include "content/art/planet_art.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/art/game_art.h"
#include "planets/sprava_planet.h"

namespace kes {
namespace {

// The share of the two pictures' painted pixels whose colour or coverage clearly differs.
float Difference(const Sprite& a, const Sprite& b) {
    const Picture& pa = *a.GetPicture();
    const Picture& pb = *b.GetPicture();
    if (pa.Width() != pb.Width() || pa.Height() != pb.Height()) return 1;
    int differ = 0, painted = 0;
    for (int y = 0; y < pa.Height(); ++y)
        for (int x = 0; x < pa.Width(); ++x) {
            const Color ca = pa.GetPixel(x, y), cb = pb.GetPixel(x, y);
            if (ca.a < 0.3f && cb.a < 0.3f) continue;
            ++painted;
            const float d = std::abs(ca.r * ca.a - cb.r * cb.a) +
                            std::abs(ca.g * ca.a - cb.g * cb.a) +
                            std::abs(ca.b * ca.a - cb.b * cb.a) + std::abs(ca.a - cb.a);
            differ += d > 0.4f;
        }
    return painted ? static_cast<float>(differ) / static_cast<float>(painted) : 0;
}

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

}  // namespace
}  // namespace kes
