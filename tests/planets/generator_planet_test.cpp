// The recoloured template: opaque black pixels come out red, everything else stays clear, in a
// picture of the template's size drawn with point filtering and clamped edges.
#include "planets/generator_planet.h"

#include <gtest/gtest.h>

#include "platform/render/picture.h"

namespace kes {
namespace {

TEST(GeneratorPlanetTest, OnlyOpaqueBlackBecomesRed) {
    const struct {
        Color in;
        bool red;
    } cases[] = {{{0, 0, 0, 1}, true},
                 {{0, 0, 0, 0.5f}, false},  // see-through black
                 {{0.1f, 0, 0, 1}, false},  // nearly black
                 {{1, 1, 1, 1}, false},
                 {{0, 0, 0, 0}, false}};
    Picture vzor(5, 2, "glyph");
    for (int x = 0; x < 5; ++x) vzor.SetPixel(x, 1, cases[x].in);
    const auto out = GeneratorPlanet::Prebarvit(vzor);
    EXPECT_EQ(out->Width(), 5);
    EXPECT_EQ(out->Height(), 2);
    EXPECT_EQ(out->Filter(), FilterMode::Point);
    EXPECT_EQ(out->Wrap(), WrapMode::Clamp);
    for (int x = 0; x < 5; ++x) {
        SCOPED_TRACE(x);
        const Color c = out->GetPixel(x, 1);
        EXPECT_EQ(c.r == 1 && c.g == 0 && c.b == 0 && c.a == 1, cases[x].red);
        if (!cases[x].red) {
            EXPECT_EQ(c.a, 0);
        }
        EXPECT_EQ(out->GetPixel(x, 0).a, 0);
    }
}

}  // namespace
}  // namespace kes
