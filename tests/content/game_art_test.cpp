/*
 * Checks the generated sprites through their public factory functions: world size, pivot, visible
 * paint, collision outline, sharing and contrast with the backgrounds. One table of looks drives
 * the general tests, while the rocket, the enemy ships and bad sizes get their own. Most pixel
 * checks go through a helper that turns painted pixels into the sprite's local units, so that
 * paint and outline can be compared directly. The factories hand out shared sprites, so a look
 * made in one test is the same object in later ones of the process.
 */
#include "content/art/game_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/physics/convex_outline.h"
#include "support/log_capture.h"

namespace kes {
namespace {

using SpritePtr = std::shared_ptr<Sprite>;

// Centres of the pixels at or above the alpha, in the sprite's local units (y up, around
// the pivot), the same space as its outline.
std::vector<Vec2> OpaquePoints(const Sprite& s, float minAlpha) {
    std::vector<Vec2> pts;
    const Picture& p = *s.GetPicture();
    RectI r = s.Rect();
    float ppu = s.PixelsPerUnit();
    Vec2 origin{s.Pivot().x * s.Size().x, s.Pivot().y * s.Size().y};
    // Rows count downward from the top of the picture while local y points up, hence the flip by
    // r.h. In a rectangle 10 pixels high, the top row lies at 10 - 0.5 = 9.5 pixels above the
    // bottom edge and the last row at 0.5, before the pivot is subtracted.
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (p.GetPixel(x, y).a >= minAlpha)
                pts.push_back(Vec2{(x - r.x + 0.5f) / ppu, (r.h - (y - r.y + 0.5f)) / ppu} -
                              origin);
    return pts;
}

// The weights add up to 1, so white gives 1 and black 0, with green counting most. Alpha is
// ignored: a half transparent pixel counts with its full colour.
float Luminance(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// The sprite is held as a function rather than a pointer, so a test can ask for it repeatedly and
// compare what comes back.
struct Look {
    std::string name;
    std::function<SpritePtr()> make;
    Vec2 size;  // world units
    Vec2 pivot{0.5f, 0.5f};
};

// The height expected of a ship is read from the ship itself, so the table pins only its width. A
// look added to the art needs an entry here to be covered by the size and sharing tests.
std::vector<Look> AllLooks() {
    std::vector<Look> looks = {
        {"rocket", art::Rocket, {0.625f, 0.625f}},
        {"aim line", [] { return art::AimLine(2.2f); }, {0.08f, 2.2f}, {0.5f, 0}},
        {"aim marker", art::AimMarker, {0.18f, 0.18f}},
        {"long bar", [] { return art::HazardBar(4, 0.3f); }, {4, 0.3f}},
        {"stub bar", [] { return art::HazardBar(0.3f, 0.3f); }, {0.3f, 0.3f}},
        {"mine", [] { return art::HazardMine(0.3f); }, {0.6f, 0.6f}},
        {"star", art::StarPickup, {0.45f, 0.45f}},
        {"soft dot", art::SoftDot, {0.25f, 0.25f}},
        {"shock ring", art::ShockRing, {1, 1}},
        {"beam", art::Beam, {0.4f, 1}, {0.5f, 1}},
        {"projectile", art::Projectile, {0.12f, 0.35f}},
        {"missile", art::Missile, {0.14f, 0.3f}},
        {"life fill", art::LifeBarFill, {0.9f, 0.1f}, {0, 0.5f}},
        {"life back", art::LifeBarBack, {0.9f, 0.1f}, {0, 0.5f}},
    };
    for (int i = 0; i < art::kPlanetLookCount; ++i)
        looks.push_back(
            {"planet " + std::to_string(i), [i] { return art::PlanetLook(i); }, {1.6f, 1.6f}});
    // Ships are promised by width; their height follows the hull.
    for (int i = 0; i < art::kEnemyShipLookCount; ++i)
        looks.push_back({"ship " + std::to_string(i),
                         [i] { return art::EnemyShipLook(i); },
                         {1.1f, art::EnemyShipLook(i)->Size().y}});
    return looks;
}

TEST(GameArtTest, EveryLookHasItsWorldSizePivotAndVisiblePaint) {
    for (const Look& look : AllLooks()) {
        SCOPED_TRACE(look.name);
        SpritePtr s = look.make();
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->PixelsPerUnit(), art::kPixelsPerUnit);
        // The tolerance is a tenth of each side: the aim line, 0.08 wide, may be off by 0.008, and
        // the long bar, 4 wide, by 0.4.
        EXPECT_NEAR(s->Size().x, look.size.x, look.size.x * 0.1f);
        EXPECT_NEAR(s->Size().y, look.size.y, look.size.y * 0.1f);
        EXPECT_EQ(s->Pivot(), look.pivot);
        // Painted, and spread over the canvas rather than squeezed into a corner or cut off.
        std::vector<Vec2> pts = OpaquePoints(*s, 0.25f);
        // Must stop the test here, because the bounds below start from pts[0].
        ASSERT_FALSE(pts.empty());
        Vec2 lo = pts[0], hi = pts[0];
        for (Vec2 p : pts) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        EXPECT_GE(hi.x - lo.x, 0.4f * s->Size().x);
        EXPECT_GE(hi.y - lo.y, 0.4f * s->Size().y);
    }
}

TEST(GameArtTest, RocketLiesOnTheDiagonalWithItsFlameAtTheLowerLeft) {
    SpritePtr s = art::Rocket();
    const Vec2 along{0.7071f, 0.7071f}, across{0.7071f, -0.7071f};
    // The starting values are reversed extremes, so the first point replaces them all. With no
    // opaque pixel the length would come out near -2e9 and fail the check below.
    float minAlong = 1e9f, maxAlong = -1e9f, minAcross = 1e9f, maxAcross = -1e9f;
    for (Vec2 p : OpaquePoints(*s, 0.5f)) {
        minAlong = std::min(minAlong, Dot(p, along));
        maxAlong = std::max(maxAlong, Dot(p, along));
        minAcross = std::min(minAcross, Dot(p, across));
        maxAcross = std::max(maxAcross, Dot(p, across));
    }
    EXPECT_NEAR(maxAlong - minAlong, 0.75f, 0.075f);
    EXPECT_LT(maxAcross - minAcross, 0.5f * (maxAlong - minAlong));

    // The flame is the only orange part; it must sit behind the centre, toward the lower left.
    const Picture& p = *s->GetPicture();
    float sum = 0;
    int flame = 0;
    for (Vec2 q : OpaquePoints(*s, 0.5f)) {
        // Undoes the mapping of OpaquePoints, which holds for a centred pivot and a sprite
        // covering its whole picture. Pixel 7 comes back as about 7.5, so cutting off the fraction
        // gives 7 even after small float errors.
        int x = static_cast<int>(q.x * art::kPixelsPerUnit + p.Width() / 2.0f);
        int y = static_cast<int>(p.Height() / 2.0f - q.y * art::kPixelsPerUnit);
        Color c = p.GetPixel(x, y);
        // The upper limit on green keeps white and pale yellow out, and the lower one keeps out
        // pure red.
        if (c.r > 0.9f && c.g > 0.35f && c.g < 0.8f && c.b < 0.4f) {
            sum += Dot(q, along);
            ++flame;
        }
    }
    ASSERT_GT(flame, 0);
    // Positions are measured from the pivot along the up-right diagonal, so a negative mean lies
    // toward the lower left.
    EXPECT_LT(sum / static_cast<float>(flame), -0.2f);
}

// The enemies' outlines are kept as data so that the game need not paint the ships to start;
// the data must be exactly what tracing their pixels gives. On a change of the art, the message
// holds the table to paste.
TEST(GameArtTest, EnemyOutlinesKeptAsDataAreTheTracedOnes) {
    std::string table;
    bool same = true;
    for (int i = 0; i < art::kEnemyShipLookCount; ++i) {
        SpritePtr s = art::EnemyShipLook(i);
        const std::vector<Vec2> traced = s->TracedOutline();
        const std::vector<Vec2>& kept = art::EnemyShipOutline(i);
        EXPECT_EQ(s->Outline(), kept) << "look " << i << " does not use its kept outline";
        // Gathers the result instead of failing at once, so that the table in the message covers
        // every look, the unchanged ones too.
        same = same && traced == kept;
        table += "    {";
        for (size_t k = 0; k < traced.size(); ++k) {
            char point[64];
            // Nine significant digits are enough to tell any two floats apart, which the exact
            // comparison of outlines needs.
            std::snprintf(point, sizeof point, "%s{%.9gf, %.9gf}", k ? ", " : "",
                          static_cast<double>(traced[k].x), static_cast<double>(traced[k].y));
            table += point;
        }
        table += "},\n";
    }
    EXPECT_TRUE(same) << "the traced outlines:\n" << table;
}

TEST(GameArtTest, EnemyOutlinesAreShortConvexPolygonsAroundTheWholeShip) {
    for (int i = 0; i < art::kEnemyShipLookCount; ++i) {
        SCOPED_TRACE(i);
        SpritePtr s = art::EnemyShipLook(i);
        const std::vector<Vec2>& outline = s->Outline();
        ASSERT_GE(outline.size(), 3u);
        ASSERT_LE(outline.size(), 8u);
        size_t n = outline.size();
        for (size_t k = 0; k < n; ++k) {
            Vec2 a = outline[k], b = outline[(k + 1) % n], c = outline[(k + 2) % n];
            // Strictly positive means a left turn at every corner: the points run counterclockwise
            // with y up, and three in a row on one line are refused too.
            EXPECT_GT(Cross(b - a, c - b), 0) << "corner " << k << " is not convex";
        }
        // It hugs the ship: no painted pixel outside it, and clearly less than the canvas.
        const float slack = 1.0f / art::kPixelsPerUnit;
        for (Vec2 p : OpaquePoints(*s, 0.1f)) {
            for (size_t k = 0; k < n; ++k) {
                Vec2 a = outline[k], b = outline[(k + 1) % n];
                // Cross product over edge length is the signed distance from the edge's line,
                // positive inside. A pixel centre may therefore lie up to one pixel outside, but
                // no further.
                ASSERT_GE(Cross(b - a, p - a) / (b - a).Length(), -slack)
                    << "pixel (" << p.x << ", " << p.y << ") is outside";
            }
        }
        EXPECT_LT(SignedArea2(outline) / 2, 0.95f * s->Size().x * s->Size().y);
    }
}

TEST(GameArtTest, LooksAreMadeOnceAndSharedAcrossCallsIndicesAndThreads) {
    // Compares pointers, not pixels. Both results live until the comparison ends, so a second
    // sprite could not pass by reusing the address of a freed one.
    for (const Look& look : AllLooks()) EXPECT_EQ(look.make(), look.make()) << look.name;
    // Indices wrap round in both directions: the count gives look 0 and -1 gives the last. The
    // smallest int is tried because negating it or taking its absolute value would overflow.
    EXPECT_EQ(art::PlanetLook(art::kPlanetLookCount), art::PlanetLook(0));
    EXPECT_EQ(art::PlanetLook(-1), art::PlanetLook(art::kPlanetLookCount - 1));
    EXPECT_EQ(art::EnemyShipLook(art::kEnemyShipLookCount + 1), art::EnemyShipLook(1));
    EXPECT_NE(art::EnemyShipLook(std::numeric_limits<int>::min()), nullptr);
    EXPECT_NE(art::HazardBar(2, 0.3f), art::HazardBar(2.5f, 0.3f));
    EXPECT_NE(art::HazardMine(0.3f), art::HazardMine(0.4f));

    // A size no other test asks for, so the threads race to make it.
    std::vector<SpritePtr> got(8);
    // The results are sized beforehand and each thread writes only its own slot, so the vector
    // needs no lock. They are read only after every join.
    std::vector<std::thread> threads;
    for (size_t t = 0; t < got.size(); ++t)
        threads.emplace_back([&got, t] { got[t] = art::HazardBar(3.37f, 0.29f); });
    for (std::thread& t : threads) t.join();
    for (const SpritePtr& s : got) EXPECT_EQ(s, got[0]);
}

// The course fades through these; everything the player must notice keeps a light edge
// that is clearly brighter than the brightest of them.
TEST(GameArtTest, PlayfieldLooksHaveEdgesBrighterThanEveryBackground) {
    const Color backgrounds[] = {Color::Rgb8(129, 28, 28), Color::Rgb8(42, 103, 116),
                                 Color::Rgb8(141, 79, 0), Color::Rgb8(30, 113, 48),
                                 Color::Rgb8(117, 72, 164)};
    // With these colours the brightest is the blue-green (42, 103, 116), at about 0.357, so an
    // edge must average above roughly 0.557.
    float brightest = 0;
    for (Color c : backgrounds) brightest = std::max(brightest, Luminance(c));

    // The planets, soft dot, shock ring, beam and life fill are left out, so their edges are held
    // to no brightness.
    std::vector<std::pair<std::string, SpritePtr>> looks = {
        {"rocket", art::Rocket()},         {"aim line", art::AimLine(2.2f)},
        {"aim marker", art::AimMarker()},  {"bar", art::HazardBar(2, 0.3f)},
        {"mine", art::HazardMine(0.3f)},   {"star", art::StarPickup()},
        {"projectile", art::Projectile()}, {"missile", art::Missile()},
        {"life back", art::LifeBarBack()},
    };
    for (int i = 0; i < art::kEnemyShipLookCount; ++i)
        looks.push_back({"ship " + std::to_string(i), art::EnemyShipLook(i)});

    for (const auto& [name, s] : looks) {
        const Picture& p = *s->GetPicture();
        auto solid = [&](int x, int y) { return p.GetPixel(x, y).a > 0.5f; };
        float sum = 0;
        int edge = 0;
        // An edge pixel is solid with at least one of its four side neighbours not solid;
        // diagonals do not count. On the picture's border the lookup goes to coordinates such as
        // -1, so this relies on GetPixel accepting them.
        for (int y = 0; y < p.Height(); ++y)
            for (int x = 0; x < p.Width(); ++x)
                if (solid(x, y) && (!solid(x - 1, y) || !solid(x + 1, y) || !solid(x, y - 1) ||
                                    !solid(x, y + 1))) {
                    sum += Luminance(p.GetPixel(x, y));
                    ++edge;
                }
        ASSERT_GT(edge, 0) << name;
        EXPECT_GT(sum / static_cast<float>(edge), brightest + 0.2f) << name;
    }
}

TEST(GameArtTest, BadSizesAreLoggedAndGiveSmallSafeSprites) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::function<SpritePtr()> make;
        Vec2 size;
    };
    // Sizes out of range are replaced, not refused: a width of 1e9 becomes 30, and a mine of -2
    // ends up 0.1 across. An infinite aim line gets the short length 0.05 rather than a long one,
    // just as NaN does for the bar.
    const Case cases[] = {
        {"nan bar", [&] { return art::HazardBar(nan, -1); }, {0.05f, 0.05f}},
        {"huge bar", [] { return art::HazardBar(1e9f, 0.3f); }, {30, 0.3f}},
        {"negative mine", [] { return art::HazardMine(-2); }, {0.1f, 0.1f}},
        {"infinite aim line", [&] { return art::AimLine(inf); }, {0.08f, 0.05f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case and before the sprite, so that a warning from an earlier case
        // cannot satisfy this one.
        test::LogCapture log(LogLevel::Warning);
        SpritePtr s = c.make();
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(log.lines.empty());
        EXPECT_NEAR(s->Size().x, c.size.x, c.size.x * 0.1f);
        EXPECT_NEAR(s->Size().y, c.size.y, c.size.y * 0.1f);
    }
}

}  // namespace
}  // namespace kes
