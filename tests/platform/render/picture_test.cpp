#include "platform/render/picture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/render/art.h"

namespace kes {
namespace {

void ExpectColorNear(Color a, Color b, float tol = 1.0f / 255) {
    EXPECT_NEAR(a.r, b.r, tol);
    EXPECT_NEAR(a.g, b.g, tol);
    EXPECT_NEAR(a.b, b.b, tol);
    EXPECT_NEAR(a.a, b.a, tol);
}

TEST(PictureTest, PixelsRoundTripAndOutsideIsTransparent) {
    Picture p(3, 2, "p");
    EXPECT_EQ(p.Width(), 3);
    EXPECT_EQ(p.Height(), 2);
    ExpectColorNear(p.GetPixel(1, 1), Color::Clear());
    Color c = Color::Rgb8(10, 200, 30, 128);
    p.SetPixel(2, 1, c);
    ExpectColorNear(p.GetPixel(2, 1), c);
    // Bytes in memory are R, G, B, A.
    EXPECT_EQ(p.Pixels()[5], 0x801EC80Au);
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
        p.SetPixel(x, y, Color::White());  // ignored
        ExpectColorNear(p.GetPixel(x, y), Color::Clear());
    }
    int opaque = 0;
    for (uint32_t px : p.Pixels()) opaque += px != 0;
    EXPECT_EQ(opaque, 1);
}

TEST(PictureTest, SizeBelowOneIsRaisedAndApplyBumpsVersion) {
    Picture p(0, -5);
    EXPECT_EQ(p.Width(), 1);
    EXPECT_EQ(p.Height(), 1);
    uint64_t v = p.Version();
    p.Apply();
    EXPECT_GT(p.Version(), v);
    Picture copy(p);
    EXPECT_NE(copy.Serial(), p.Serial());
}

// A 2x1 picture: black on the left, white on the right.
struct SampleCase {
    FilterMode filter;
    WrapMode wrap;
    float u;
    float expected;  // red channel
};

class PictureSampleTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(PictureSampleTest, FilterAndWrap) {
    const SampleCase& c = GetParam();
    Picture p(2, 1);
    p.SetPixel(0, 0, Color::Black());
    p.SetPixel(1, 0, Color::White());
    p.Filter(c.filter);
    p.Wrap(c.wrap);
    EXPECT_NEAR(p.Sample(c.u, 0.5f).r, c.expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, PictureSampleTest,
                         ::testing::Values(
                             // Point: the texel under u.
                             SampleCase{FilterMode::Point, WrapMode::Clamp, 0.25f, 0},
                             SampleCase{FilterMode::Point, WrapMode::Clamp, 0.75f, 1},
                             SampleCase{FilterMode::Point, WrapMode::Clamp, 1.25f, 1},
                             SampleCase{FilterMode::Point, WrapMode::Repeat, 1.25f, 0},
                             SampleCase{FilterMode::Point, WrapMode::Repeat, -0.25f, 1},
                             SampleCase{FilterMode::Point, WrapMode::Clamp, -0.25f, 0},
                             // Bilinear: texel centres at u = 0.25 and 0.75, linear between them.
                             SampleCase{FilterMode::Bilinear, WrapMode::Clamp, 0.5f, 0.5f},
                             SampleCase{FilterMode::Bilinear, WrapMode::Clamp, 0.375f, 0.25f},
                             SampleCase{FilterMode::Bilinear, WrapMode::Clamp, 0.25f, 0},
                             SampleCase{FilterMode::Bilinear, WrapMode::Clamp, 0.0f, 0},
                             SampleCase{FilterMode::Bilinear, WrapMode::Clamp, 1.0f, 1},
                             // Repeat blends the right edge with the left texel of the next copy.
                             SampleCase{FilterMode::Bilinear, WrapMode::Repeat, 1.0f, 0.5f},
                             SampleCase{FilterMode::Bilinear, WrapMode::Repeat, 0.0f, 0.5f}));

// A deferred picture knows its size at once and is painted exactly once, by whichever look at
// its pixels comes first, however many threads look at the same time; the paint is not a
// change (the version stays), so a backend uploads it once.
TEST(PictureTest, DeferredPictureIsPaintedOnceOnFirstNeed) {
    std::atomic<int> paints{0};
    Picture p(4, 3, "later", [&paints](int w, int h, std::vector<uint32_t>& px) {
        ++paints;
        ASSERT_EQ(px.size(), static_cast<size_t>(w * h));
        px[5] = PackColor(Color::Rgb8(10, 200, 30));
    });
    EXPECT_EQ(p.Width(), 4);
    EXPECT_EQ(p.Height(), 3);
    EXPECT_FALSE(p.Painted());
    uint64_t version = p.Version();
    std::vector<std::thread> lookers;
    for (int i = 0; i < 4; ++i) lookers.emplace_back([&p] { (void)p.GetPixel(1, 1); });
    for (std::thread& t : lookers) t.join();
    EXPECT_TRUE(p.Painted());
    EXPECT_EQ(paints.load(), 1);
    EXPECT_EQ(p.Version(), version);
    ExpectColorNear(p.GetPixel(1, 1), Color::Rgb8(10, 200, 30));
    Picture original(2, 2, "copied", [](int, int, std::vector<uint32_t>& px) { px[0] = 7; });
    Picture copy(original);
    EXPECT_TRUE(original.Painted());
    EXPECT_TRUE(copy.Painted());
    EXPECT_EQ(copy.Pixels()[0], 7u);
    copy.SetPixel(0, 0, Color::Clear());
    EXPECT_EQ(original.Pixels()[0], 7u) << "the copy has pixels of its own";

    // A painter that leaves the wrong number of pixels gets a blank picture, not a short one.
    Picture bad(2, 2, "bad", [](int, int, std::vector<uint32_t>& px) { px.resize(1); });
    EXPECT_EQ(bad.Pixels().size(), 4u);
}

TEST(SpriteTest, SizePivotAndRectangleFromPicture) {
    auto pic = std::make_shared<Picture>(200, 100, "sheet");
    Sprite s(pic, RectI{100, 0, 100, 50}, {0, 0}, 50.0f);
    EXPECT_FLOAT_EQ(s.Size().x, 2.0f);
    EXPECT_FLOAT_EQ(s.Size().y, 1.0f);
    EXPECT_EQ(s.Name(), "sheet");
    // An empty sprite's outline is its rectangle, counter-clockwise around a bottom-left pivot.
    const auto& o = s.Outline();
    ASSERT_EQ(o.size(), 4u);
    EXPECT_EQ(o[0], Vec2(0, 0));
    EXPECT_EQ(o[1], Vec2(2, 0));
    EXPECT_EQ(o[2], Vec2(2, 1));
    EXPECT_EQ(o[3], Vec2(0, 1));
    // A rectangle outside the picture is clipped to it.
    Sprite bad(pic, RectI{150, 50, 100, 100});
    EXPECT_EQ(bad.Rect().w, 50);
    EXPECT_EQ(bad.Rect().h, 50);
}

TEST(SpriteTest, AnOutlineGivenAsDataIsUsedWithoutPaintingAndTracingStillReadsThePixels) {
    ArtDescription d{"disc", 100, 100};
    d.Add(Shape::Circle({50, 50}, 40).Fill(Color::White()));
    auto sprite = MakeSprite(d, 100);
    const std::vector<Vec2> given{{-0.1f, -0.1f}, {0.1f, -0.1f}, {0, 0.1f}};
    sprite->UseOutline(given);
    EXPECT_EQ(sprite->Outline(), given);
    EXPECT_FALSE(sprite->GetPicture()->Painted());
    // Given once read, the outline stays: a later one is ignored.
    sprite->UseOutline({});
    EXPECT_EQ(sprite->Outline(), given);
    EXPECT_GE(sprite->TracedOutline().size(), 8u);
}

TEST(SpriteTest, OutlineOfAFilledCircleHugsTheCircle) {
    // A circle of radius 40 px, centred in a 100x100 picture at 100 ppu, pivot in the middle.
    ArtDescription d{"disc", 100, 100};
    d.Add(Shape::Circle({50, 50}, 40).Fill(Color::White()));
    auto sprite = MakeSprite(d, 100);
    const auto& o = sprite->Outline();
    ASSERT_GE(o.size(), 8u);
    EXPECT_LE(o.size(), 24u);
    double area = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        Vec2 a = o[i], b = o[(i + 1) % o.size()];
        area += Cross(a, b) / 2;
        // Every corner lies near the circle (0.4 units), inside the sprite's rectangle.
        EXPECT_NEAR(a.Length(), 0.4f, 0.03f);
        EXPECT_LE(std::fabs(a.x), 0.5f);
        EXPECT_LE(std::fabs(a.y), 0.5f);
    }
    EXPECT_GT(area, 0) << "counter-clockwise";
    EXPECT_NEAR(area, kPi * 0.4 * 0.4, 0.03);
}

TEST(SpriteTest, OutlineFollowsPivotWithYUp) {
    // Only the top-left quarter is opaque; the pivot at the bottom left puts it at y 0.5..1.
    auto pic = std::make_shared<Picture>(10, 10);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) pic->SetPixel(x, y, Color::White());
    Sprite s(pic, RectI{0, 0, 10, 10}, {0, 0}, 10.0f);
    float minY = 10, maxX = -10;
    for (Vec2 v : s.Outline()) minY = std::min(minY, v.y), maxX = std::max(maxX, v.x);
    EXPECT_FLOAT_EQ(minY, 0.5f);
    EXPECT_FLOAT_EQ(maxX, 0.5f);
}

}  // namespace
}  // namespace kes
