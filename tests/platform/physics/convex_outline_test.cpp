/*
 * Checks that MakeConvexOutline turns arbitrary points into a polygon that Box2D takes unchanged.
 * A true result means the corners were picked from the input, false that a small box was built in
 * their place, and both kinds go through the same polygon check. Further tests look at which
 * corners survive the vertex limit and where the fallback box lies.
 */
#include "platform/physics/convex_outline.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kes {
namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

std::vector<Vec2> Circle(int n, float radius = 1) {
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i) out.push_back(Rotate({radius, 0}, 360.0f * i / n));
    return out;
}

std::vector<Vec2> RandomPoints(int n, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> u(-1, 1);
    std::vector<Vec2> out;
    // A braced list is evaluated left to right, so x is drawn before y and a seed keeps giving the
    // same points.
    for (int i = 0; i < n; ++i) out.push_back({u(gen), u(gen)});
    return out;
}

// Every outline, real or fallback, must be one Box2D takes as it is.
void ExpectBox2dPolygon(const std::vector<Vec2>& outline, size_t maxVertices = 8) {
    // A failed ASSERT leaves only this helper; the caller goes on to its next check.
    ASSERT_GE(outline.size(), 3u);
    ASSERT_LE(outline.size(), maxVertices);
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        // The indices wrap, so the corners where the end meets the start are checked too.
        Vec2 a = outline[i], b = outline[(i + 1) % n], c = outline[(i + 2) % n];
        EXPECT_TRUE(std::isfinite(a.x) && std::isfinite(a.y));
        EXPECT_GT(Cross(b - a, c - b), 0)
            << "corner " << (i + 1) % n << " is not a strict left turn";
        EXPECT_GE(Distance(a, b), 0.005f) << "edge " << i << " is shorter than the weld distance";
    }
    EXPECT_GT(SignedArea2(outline), 0);
    // Box2D drops any vertex it does not see on its own hull; none may go missing.
    std::vector<b2Vec2> pts;
    for (Vec2 p : outline) pts.emplace_back(p.x, p.y);
    b2PolygonShape shape;
    // Set merges points that are too close and builds the hull again itself, so an unchanged
    // m_count shows that it kept every vertex.
    shape.Set(pts.data(), static_cast<int32>(pts.size()));
    EXPECT_EQ(shape.m_count, static_cast<int32>(n));
}

bool IsInputPoint(Vec2 p, const std::vector<Vec2>& input) {
    // Compared exactly, since corners must be copied from the input, not averaged or moved.
    return std::find(input.begin(), input.end(), p) != input.end();
}

TEST(ConvexOutline, ReducesAnyInputToABox2dPolygon) {
    struct Case {
        std::string name;
        std::vector<Vec2> input;
        bool outline;  // false: fell back to the box
        size_t size;   // expected vertex count
    };
    std::vector<Vec2> dense = Circle(10000, 3);
    std::vector<Vec2> withBad = {{kNan, 0},  {0, kNan}, {kInf, 1}, {0, 0},
                                 {1e30f, 0}, {1, 0},    {0, 1},    {-kInf, -kInf}};
    std::vector<Vec2> clockwise = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Corners given twice, nearly twice, and edge midpoints that are exactly collinear.
    std::vector<Vec2> messySquare = {{0, 0},    {0.5f, 0}, {1, 0}, {1, 0.0001f}, {1, 1},
                                     {0.5f, 1}, {0, 1},    {0, 0}, {0, 0.5f},    {1, 1}};
    const Case cases[] = {
        {"20-point circle", Circle(20), true, 8},
        {"10000-point circle", dense, true, 8},
        {"100 random points", RandomPoints(100, 3), true, 8},
        {"triangle among bad values", withBad, true, 3},
        {"clockwise square", clockwise, true, 4},
        {"messy square", messySquare, true, 4},
        {"one point repeated", {{2, 3}, {2, 3}, {2, 3}, {2, 3}}, false, 4},
        {"collinear", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {1.5f, 1.5f}}, false, 4},
        {"two points", {{0, 0}, {1, 0}}, false, 4},
        {"nearly flat", {{0, 0}, {1, 0}, {0.5f, 0.000001f}}, false, 4},
        {"empty", {}, false, 4},
        {"only NaN", {{kNan, kNan}, {kNan, 1}, {1, kNan}}, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec2> out;
        EXPECT_EQ(MakeConvexOutline(c.input, out), c.outline);
        EXPECT_EQ(out.size(), c.size);
        ExpectBox2dPolygon(out);
        // The fallback box has corners of its own, so only a real outline is compared with the
        // input.
        if (c.outline) {
            for (Vec2 p : out) EXPECT_TRUE(IsInputPoint(p, c.input)) << p.x << ", " << p.y;
        }
    }
}

TEST(ConvexOutline, KeepsTheCornersThatCarryTheMostArea) {
    std::vector<Vec2> out;
    // A square with a point that barely bulges out of one side: the bulge goes first.
    std::vector<Vec2> square = {{0, 0}, {1, 0}, {1, 1}, {0.5f, 1.01f}, {0, 1}};
    // Dropping the bulge loses a triangle of base 1 and height 0.01, an area of 0.005, while
    // dropping (1, 1) would lose 0.25.
    ASSERT_TRUE(MakeConvexOutline(square, out, {.maxVertices = 4}));
    EXPECT_EQ(out, (std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));

    // A reduced circle still covers most of its area.
    const std::vector<Vec2> circle = Circle(20);
    ASSERT_TRUE(MakeConvexOutline(circle, out));
    // Eight of the 20 points can at best leave gaps of two and three steps, covering about 0.904
    // of the full outline, so 0.85 allows a choice slightly short of the best.
    EXPECT_GT(SignedArea2(out), 0.85f * SignedArea2(circle));
}

TEST(ConvexOutline, FallbackBoxCoversTheUsablePoints) {
    std::vector<Vec2> out;
    ASSERT_FALSE(MakeConvexOutline(std::vector<Vec2>{{1, 2}, {3, 2}}, out));
    for (Vec2 p : out) {
        // Each corner is compared with the nearer end, x = 1 or x = 3, and the box may reach only
        // 0.01 above or below the line.
        EXPECT_NEAR(p.x, p.x < 2 ? 1 : 3, 1e-6);
        EXPECT_NEAR(p.y, 2, 0.01);
    }
    // out still holds the box from the previous call, so this also requires that old contents be
    // replaced.
    ASSERT_FALSE(MakeConvexOutline(std::vector<Vec2>{}, out));
    for (Vec2 p : out) EXPECT_LE(p.Length(), 0.01f) << "bad data gives a speck at the origin";
}

}  // namespace
}  // namespace kes
