// The seven planet looks: the world's planet size, named as the planet list stores them, and no
// two alike.
#include "content/art/planet_art.h"

#include <gtest/gtest.h>

#include <string>

#include "content/art/game_art.h"
#include "planets/sprava_planet.h"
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

}  // namespace
}  // namespace kes
