/*
 * Checks the software rasteriser by drawing small pictures and reading single pixels back. A test
 * fills an art description with shapes, or calls a helper that builds the picture, then compares
 * pixels picked well inside or outside the shapes, so edge smoothing does not matter. Sizes,
 * scaling and the sprite made from a picture are checked too.
 */
#include <gtest/gtest.h>

#include "platform/render/art.h"

namespace kes {
namespace {

// Channels run from 0 to 1, so the default tolerance allows two 8-bit steps of rounding.
void ExpectColorNear(Color a, Color b, float tol = 2.0f / 255) {
    EXPECT_NEAR(a.r, b.r, tol);
    EXPECT_NEAR(a.g, b.g, tol);
    EXPECT_NEAR(a.b, b.b, tol);
    EXPECT_NEAR(a.a, b.a, tol);
}

TEST(ArtTest, CircleIsFilledInsideAndClearOutside) {
    ArtDescription d{"dot", 32, 32};
    Color orange = Color::Rgb8(255, 128, 0);
    d.Add(Shape::Circle({16, 16}, 10).Fill(orange));
    auto p = Rasterize(d);
    ASSERT_EQ(p->Width(), 32);
    ASSERT_EQ(p->Height(), 32);
    ExpectColorNear(p->GetPixel(16, 16), orange);
    ExpectColorNear(p->GetPixel(1, 1), Color::Clear());
    ExpectColorNear(p->GetPixel(16, 29), Color::Clear());
}

TEST(ArtTest, TranslucentColoursComeOutStraightNotPremultiplied) {
    ArtDescription d{"ghost", 8, 8};
    Color c = Color::Rgb8(200, 100, 50, 128);
    // Premultiplied output would give red near 100 here (200 * 128 / 255) instead of 200.
    d.Add(Shape::RoundedRect({4, 4}, {8, 8}, 0).Fill(c));
    ExpectColorNear(Rasterize(d)->GetPixel(4, 4), c);
}

TEST(ArtTest, LinearGradientRunsBetweenItsEndColours) {
    Color top = Color::Rgb8(255, 0, 0), bottom = Color::Rgb8(0, 0, 255);
    auto p = GradientPanel(4, 100, top, bottom);
    // One row changes the colour by about 0.01, so 0.03 leaves room for where in the row the
    // gradient is sampled.
    ExpectColorNear(p->GetPixel(2, 0), top, 0.03f);
    ExpectColorNear(p->GetPixel(2, 99), bottom, 0.03f);
    Color mid = p->GetPixel(2, 50);
    EXPECT_NEAR(mid.r, 0.5f, 0.05f);
    EXPECT_NEAR(mid.b, 0.5f, 0.05f);
}

TEST(ArtTest, RingHasAHoleStrokeAndGlowReachOutside) {
    ArtDescription d{"ring", 64, 64};
    d.Add(Shape::Ring({32, 32}, 20, 10).Fill(Color::White()).Glow(Color::Rgb8(0, 255, 0), 8));
    auto p = Rasterize(d);
    EXPECT_LT(p->GetPixel(32, 32).a, 0.05f) << "hole";
    // 15 px above the centre, between the radii 10 and 20.
    ExpectColorNear(p->GetPixel(32, 17), Color::White());
    Color halo = p->GetPixel(32, 9);  // 3 px outside the ring
    EXPECT_GT(halo.a, 0.05f);
    // The fill is white, so more green than red can only come from the glow.
    EXPECT_GT(halo.g, halo.r);
    EXPECT_LT(p->GetPixel(32, 0).a, halo.a);
}

TEST(ArtTest, ScaleMultipliesThePictureAndBadValuesAreReplaced) {
    ArtDescription d{"star", 20, 10};
    d.scale = 2;
    d.Add(Shape::Star({10, 5}, 5, 5, 2).Fill(Color::White()));
    auto p = Rasterize(d);
    EXPECT_EQ(p->Width(), 40);
    EXPECT_EQ(p->Height(), 20);
    // Shapes scale with the picture: the star's centre (10, 5) lands on pixel (20, 10).
    EXPECT_GT(p->GetPixel(20, 10).a, 0.9f);

    ArtDescription bad{"bad", -3, 0};
    bad.scale = -1;
    bad.Add(Shape::Polygon({{0, 0}}));  // too few points: skipped
    auto q = Rasterize(bad);
    EXPECT_EQ(q->Width(), 1);
    EXPECT_EQ(q->Height(), 1);
}

TEST(ArtTest, MakeSpriteUsesTheWholePicture) {
    ArtDescription d{"box", 50, 20};
    d.Add(Shape::Line({{0, 10}, {50, 10}}, Color::White(), 4));
    auto s = MakeSprite(d, 10, {0, 0.5f});
    EXPECT_FLOAT_EQ(s->Size().x, 5.0f);
    EXPECT_FLOAT_EQ(s->Size().y, 2.0f);
    EXPECT_EQ(s->Pivot(), Vec2(0, 0.5f));
    // The 4 px line covers rows 8 to 12, so row 10 is solid and row 2 is empty.
    EXPECT_GT(s->GetPicture()->GetPixel(25, 10).a, 0.9f);
    EXPECT_LT(s->GetPicture()->GetPixel(25, 2).a, 0.05f);
}

}  // namespace
}  // namespace kes
