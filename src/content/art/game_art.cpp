#include "content/art/game_art.h"

#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/art.h"

namespace kes::art {
namespace {

// The shared palette. Danger is hot red-orange inside a pale warm rim, reward is yellow, the
// player is white and blue, enemies are dark slate with a cold pale rim: every one of these
// keeps a light edge, which is what separates them from all five background colours.
const Color kRim = Color::Rgb8(255, 238, 204);
const Color kHotEdge = Color::Rgb8(178, 22, 34);
const Color kHot = Color::Rgb8(255, 92, 36);
const Color kHotCore = Color::Rgb8(255, 178, 70);
const Color kStripe = Color::Rgb8(110, 8, 24, 120);
const Color kGold = Color::Rgb8(255, 196, 40);
const Color kGoldLight = Color::Rgb8(255, 250, 214);
// A star's edge: light enough to stand at 3:1 on every background for every eye.
const Color kGoldEdge = Color::Rgb8(255, 226, 96);
const Color kPlayerRed = Color::Rgb8(236, 62, 74);
const Color kHull = Color::Rgb8(74, 80, 118);
const Color kHullDark = Color::Rgb8(30, 32, 54);
const Color kShipRim = Color::Rgb8(226, 234, 255);
const Color kEye = Color::Rgb8(255, 64, 72);
const Color kEngine = Color::Rgb8(255, 170, 60);
const Color kInk = Color::Rgb8(20, 16, 34, 210);

// World units to whole pixels, to the nearest and at least 1, so a canvas never ends up with a
// zero side. The input must be finite; the sized looks pass theirs through ClampedSize first.
int Px(float units) {
    return std::max(1, static_cast<int>(std::lround(units * kPixelsPerUnit)));
}

ArtDescription Canvas(std::string name, int width, int height) {
    ArtDescription d;
    d.name = std::move(name);
    d.width = width;
    d.height = height;
    return d;
}

// Painted when first drawn or when a collider first asks for its outline.
std::shared_ptr<Sprite> Finish(const ArtDescription& d, Vec2 pivot = {0.5f, 0.5f}) {
    // The pivot is a fraction of the canvas counted from its lower left, against the canvas's own
    // y: {0.5, 0} is the middle of the bottom edge, which the aim line uses.
    return MakeSprite(d, kPixelsPerUnit, pivot);
}

// Returns v unchanged when it is in range, else the nearest bound with a warning: a thickness of 5
// in the range 0.05 to 2 gives 2. NaN and either infinity give lo, so even +infinity ends as the
// smallest size, not the largest.
float ClampedSize(const char* what, float v, float lo, float hi) {
    if (std::isfinite(v) && v >= lo && v <= hi) return v;
    float safe = std::isfinite(v) ? Clamp(v, lo, hi) : lo;
    LogWarning("art: ", what, " ", v, " is outside [", lo, ", ", hi, "]; using ", safe);
    return safe;
}

// In C++ the remainder takes the sign of the index, so negatives need the extra step: with 3
// looks, 4 gives 1, and -1 gives -1 and then 2. count must not be zero.
int WrapIndex(int index, int count) {
    int m = index % count;
    return m < 0 ? m + count : m;
}

// Looks that come in many sizes, one sprite per pixel size. Bounded because a caller feeding
// ever-new sizes must not grow memory without end: past the bound the cache starts over, and
// sprites still in use stay alive through their owners.
class SizedCache {
public:
    // make runs while the lock is held, so two threads asking for one new size get one sprite,
    // built once. For the same reason make must not call back into the same cache: std::mutex
    // cannot be locked twice by one thread.
    template <class Make>
    std::shared_ptr<Sprite> Get(std::pair<int, int> key, Make make) {
        std::lock_guard lock(mutex_);
        if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
        // Reached only for a size not found. With 64 held, the next new size empties the map and
        // is then its only entry.
        if (sprites_.size() >= kMaxEntries) {
            LogInfo("art: more than ", kMaxEntries, " sizes of one look; starting its cache over");
            sprites_.clear();
        }
        return sprites_.emplace(key, make()).first->second;
    }

private:
    static constexpr size_t kMaxEntries = 64;
    std::mutex mutex_;
    std::map<std::pair<int, int>, std::shared_ptr<Sprite>> sprites_;
};

// A mirror-symmetric polygon from its right half (top to bottom, clockwise on the canvas).
std::vector<Vec2> Mirrored(const std::vector<Vec2>& rightHalf, float centerX) {
    // The left half is added in reverse so the outline runs on round without crossing itself: with
    // centerX 72, a right half ending at (78, 108) goes on to (66, 108). A first or last point on
    // the centre line would appear twice and give Inset an edge of no length, so the halves stop
    // short of it.
    std::vector<Vec2> all = rightHalf;
    for (auto it = rightHalf.rbegin(); it != rightHalf.rend(); ++it)
        all.push_back({2 * centerX - it->x, it->y});
    return all;
}

// The polygon with every edge moved inward by d: a hull drawn at full size in the rim colour
// and this inset in the body colour gives an even rim that never leaves the silhouette.
std::vector<Vec2> Inset(const std::vector<Vec2>& poly, float d) {
    size_t n = poly.size();
    float area = 0;
    for (size_t i = 0; i < n; ++i) area += Cross(poly[i], poly[(i + 1) % n]);
    // On the canvas (y down) a positive sum means clockwise on screen, whose inside is on the
    // right of each edge.
    float side = area > 0 ? 1.0f : -1.0f;
    std::vector<Vec2> out(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
        // Moves the two edges that meet at b inward by d and takes the point where they cross. For
        // the corner (10, 0) between (0, 0) and (10, 10) with d = 4, the edges shift to y = 4 and
        // x = 6 and the new corner is (6, 4). d has to stay under half of the narrowest part, or
        // opposite edges pass each other.
        Vec2 e0 = (b - a).Normalized(), e1 = (c - b).Normalized();
        Vec2 n0 = Vec2{-e0.y, e0.x} * side, n1 = Vec2{-e1.y, e1.x} * side;
        Vec2 p0 = a + n0 * d, p1 = b + n1 * d;
        float denom = Cross(e0, e1);
        // Parallel neighbours: the offset point lies straight along the shared normal.
        out[i] = std::fabs(denom) < 1e-6f ? b + n0 * d : p0 + e0 * (Cross(p1 - p0, e1) / denom);
    }
    return out;
}

// Points of an ellipse arc, angles in degrees (clockwise on the canvas), then turned.
std::vector<Vec2> EllipseArc(Vec2 c, Vec2 radii, float from, float to, float turn, int steps) {
    // Gives steps + 1 points, both ends included; steps must be above zero. From 0 to 180 in 48
    // steps they are 3.75 degrees apart.
    std::vector<Vec2> pts;
    for (int i = 0; i <= steps; ++i) {
        float a =
            (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * kDegToRad;
        // With y running down, 0 to 180 degrees is the lower half. The turn comes after the radii
        // are applied, so it tilts the finished ellipse.
        Vec2 p{radii.x * std::cos(a), radii.y * std::sin(a)};
        pts.push_back(c + Rotate(p, turn));
    }
    return pts;
}

// ---------------------------------------------------------------------------------------
// Player

}  // namespace

ArtDescription RocketArt() {
    const int side = Px(0.625f);
    const Vec2 c{side / 2.0f, side / 2.0f};
    // Drawn nose up around the centre, then every point turned 45 degrees clockwise on the
    // canvas so the nose ends at the upper right.
    auto at = [&](Vec2 p) { return c + Rotate(p, 45); };
    auto poly = [&](std::initializer_list<Vec2> pts) {
        std::vector<Vec2> v;
        for (Vec2 p : pts) v.push_back(at(p));
        return Shape::Polygon(std::move(v));
    };
    ArtDescription d = Canvas("rocket", side, side);
    d.Add(poly({{9, 4}, {21, 20}, {22, 32}, {9, 24}}).Fill(kPlayerRed).Stroke(kShipRim, 1.5f));
    d.Add(poly({{-9, 4}, {-21, 20}, {-22, 32}, {-9, 24}}).Fill(kPlayerRed).Stroke(kShipRim, 1.5f));
    d.Add(poly({{-9, 29}, {9, 29}, {5, 39}, {0, 50}, {-5, 39}})
              .Fill(Paint::Linear(at({0, 29}), at({0, 50}), kEngine, WithAlpha(kHot, 0.85f)))
              .Glow(Color::Rgb8(255, 176, 64, 170), 4));
    d.Add(poly({{-5, 29}, {5, 29}, {2, 37}, {0, 43}, {-2, 37}}).Fill(kGoldLight));
    d.Add(poly({{-8, 21}, {8, 21}, {10, 29}, {-10, 29}}).Fill(Color::Rgb8(64, 72, 98)));
    d.Add(poly({{0, -44},
                {6, -36},
                {11, -24},
                {13, -10},
                {13, 8},
                {11, 22},
                {-11, 22},
                {-13, 8},
                {-13, -10},
                {-11, -24},
                {-6, -36}})
              .Fill(Paint::Linear(at({-13, 0}), at({13, 0}), Color::Rgb8(255, 255, 255),
                                  Color::Rgb8(176, 190, 226)))
              .Glow(Color::Rgb8(214, 236, 255, 150), 4));
    d.Add(poly({{0, -44}, {6, -36}, {9.5f, -28}, {-9.5f, -28}, {-6, -36}}).Fill(kPlayerRed));
    d.Add(poly({{-13, 9}, {13, 9}, {12.8f, 14}, {-12.8f, 14}}).Fill(kPlayerRed));
    d.Add(Shape::Circle(at({0, -11}), 6)
              .Fill(Paint::Radial(at({-2, -13}), 7, Color::Rgb8(190, 245, 255),
                                  Color::Rgb8(40, 130, 214)))
              .Stroke(Color::Rgb8(40, 52, 96), 2));
    return d;
}

namespace {

std::shared_ptr<Sprite> BuildRocket() {
    return Finish(RocketArt());
}

// Dots go up from 8 above the bottom, 16 apart, while their centre is more than 3 from the top. A
// height of 160 gives ten, from y 152 to 8, with alpha falling from 0.92 to 0.38; a height under
// 12 gives none.
std::shared_ptr<Sprite> BuildAimLine(int height) {
    const int width = Px(0.08f);
    ArtDescription d = Canvas("aim line", width, height);
    const float cx = width / 2.0f, spacing = 16, radius = 3;
    // Dots from the rocket outward, fading so the tip reads as a direction, not a wall.
    for (float y = static_cast<float>(height) - 8; y > radius; y -= spacing) {
        float t = 1 - y / static_cast<float>(height);
        d.Add(Shape::Circle({cx, y}, radius).Fill(WithAlpha(Color::White(), 0.95f - 0.6f * t)));
    }
    return Finish(d, {0.5f, 0});
}

std::shared_ptr<Sprite> BuildAimMarker() {
    const int side = Px(0.18f);
    const Vec2 c{side / 2.0f, side / 2.0f};
    ArtDescription d = Canvas("aim marker", side, side);
    d.Add(Shape::Ring(c, side * 0.4f, side * 0.27f)
              .Fill(Color::White())
              .Glow(Color::Rgb8(255, 255, 255, 140), 2));
    d.Add(Shape::Circle(c, side * 0.12f).Fill(Color::White()));
    return Finish(d);
}

// ---------------------------------------------------------------------------------------
// Hazards

std::shared_ptr<Sprite> BuildHazardBar(int length, int thickness) {
    ArtDescription d = Canvas("hazard bar", length, thickness);
    const float w = static_cast<float>(length), h = static_cast<float>(thickness);
    const Vec2 c{w / 2, h / 2};
    const float radius = std::min(w, h) / 2;
    d.Add(Shape::RoundedRect(c, {w, h}, radius).Fill(kRim));
    // A rim wide enough to read as the bar's edge against every background, at the flight's
    // zoom too (five-sixths of the size at rest).
    const float rim = std::max(3.0f, std::round(h * 0.15f));
    const float cw = w - 2 * rim, ch = h - 2 * rim;
    if (cw <= 1 || ch <= 1) return Finish(d);
    const float top = rim, bottom = h - rim;
    d.Add(Shape::RoundedRect(c, {cw, ch}, std::min(cw, ch) / 2)
              .Fill(Paint::Linear({0, top}, {0, bottom}, kHot, kHotEdge)
                        .Stop(0.3f, kHotCore)
                        .Stop(0.55f, kHot)));
    // Slanted stripes only over the straight middle, where the core is full height, so they
    // never spill over the rounded ends.
    const float capLeft = rim + ch / 2, capRight = w - rim - ch / 2;
    const float stripe = std::max(3.0f, ch * 0.28f), period = std::max(10.0f, ch * 0.9f);
    for (float x = capLeft + ch; x + stripe <= capRight; x += period) {
        d.Add(Shape::Polygon(
                  {{x, top}, {x + stripe, top}, {x + stripe - ch, bottom}, {x - ch, bottom}})
                  .Fill(kStripe));
    }
    if (cw > ch)
        d.Add(Shape::RoundedRect({c.x, top + ch * 0.26f}, {cw - ch, ch * 0.14f}, ch * 0.07f)
                  .Fill(Color::Rgb8(255, 236, 190, 150)));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildHazardMine(int diameter) {
    ArtDescription d = Canvas("hazard mine", diameter, diameter);
    const float r = diameter / 2.0f;
    const Vec2 c{r, r};
    // Light spikes around a dark shell with a hot ring: reads as a live mine rather than a sun.
    // The light band round the shell is as wide as a bar's rim.
    d.Add(Shape::Star(c, 8, r * 0.98f, r * 0.58f).Fill(kRim));
    d.Add(Shape::Circle(c, r * 0.68f).Fill(kRim));
    d.Add(Shape::Circle(c, r * 0.5f)
              .Fill(Paint::Radial({r * 0.8f, r * 0.8f}, r * 0.7f, Color::Rgb8(140, 40, 52),
                                  Color::Rgb8(58, 12, 26))));
    d.Add(Shape::Ring(c, r * 0.4f, r * 0.3f)
              .Fill(kHot)
              .Glow(Color::Rgb8(255, 120, 50, 200), std::max(1.0f, r * 0.12f)));
    d.Add(Shape::Circle(c, r * 0.16f)
              .Fill(kGoldLight)
              .Glow(Color::Rgb8(255, 214, 120, 220), std::max(1.0f, r * 0.12f)));
    return Finish(d);
}

// ---------------------------------------------------------------------------------------
// Pickups

std::shared_ptr<Sprite> BuildStarPickup() {
    const int side = Px(0.45f);
    const float r = side / 2.0f;
    const Vec2 c{r, r + 1.5f};  // a star's weight sits high; this centres it to the eye
    ArtDescription d = Canvas("star pickup", side, side);
    d.Add(Shape::Star(c, 5, r * 0.8f, r * 0.37f)
              .Fill(Paint::Radial({c.x - 3, c.y - 5}, r * 0.8f, kGoldLight, kGold)
                        .Stop(0.45f, Color::Rgb8(255, 226, 96)))
              .Stroke(kGoldEdge, 1.6f)
              .Glow(Color::Rgb8(255, 222, 110, 200), 6));
    d.Add(Shape::Ellipse({c.x - 4, c.y - 6}, {3, 1.6f})
              .Rotate(-30)
              .Fill(Color::Rgb8(255, 255, 255, 200)));
    return Finish(d);
}

// ---------------------------------------------------------------------------------------
// Planets

// Darkens a disc toward its lower right edge, so flat colours read as a lit sphere.
Shape Shade(Vec2 c, float r) {
    // The gradient's centre lies 0.42 r towards the upper left. The near edge of the disc is then
    // 0.58 r away, 0.44 of the gradient and still clear, while the far edge at 1.42 r is past its
    // end at 1.3 r and gets the full shade.
    return Shape::Circle(c, r).Fill(Paint::Radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.3f,
                                                  Color::Clear(), Color::Rgb8(24, 10, 40, 170))
                                        .Stop(0.55f, Color::Clear()));
}

std::shared_ptr<Sprite> BuildRockyPlanet(int side) {
    const Vec2 c{side / 2.0f, side / 2.0f};
    const float r = side * 0.41f;
    ArtDescription d = Canvas("planet rocky", side, side);
    d.Add(Shape::Circle(c, r)
              .Fill(Paint::Radial({c.x - r * 0.3f, c.y - r * 0.35f}, r * 1.4f,
                                  Color::Rgb8(226, 172, 118), Color::Rgb8(110, 60, 46))
                        .Stop(0.5f, Color::Rgb8(176, 108, 70)))
              .Glow(Color::Rgb8(255, 214, 176, 110), 12));
    const Color mare = Color::Rgb8(120, 70, 50, 150);
    d.Add(Shape::Ellipse({c.x + r * 0.2f, c.y + r * 0.15f}, {r * 0.42f, r * 0.26f})
              .Rotate(-20)
              .Fill(mare));
    d.Add(Shape::Ellipse({c.x - r * 0.35f, c.y - r * 0.3f}, {r * 0.22f, r * 0.14f})
              .Rotate(15)
              .Fill(mare));
    struct Crater {
        float x, y, size;
    };
    // Positions and sizes are fractions of r. Nothing clips a crater to the disc, so its distance
    // from the centre plus its size has to stay below 1: the last one gives 0.58 + 0.07 = 0.65.
    for (Crater k :
         {Crater{-0.3f, 0.35f, 0.16f}, Crater{0.35f, -0.35f, 0.13f}, Crater{0.05f, -0.05f, 0.1f},
          Crater{-0.55f, 0.0f, 0.08f}, Crater{0.5f, 0.3f, 0.07f}}) {
        Vec2 p{c.x + k.x * r, c.y + k.y * r};
        d.Add(Shape::Circle(p, k.size * r)
                  .Fill(Color::Rgb8(96, 54, 40, 200))
                  .Stroke(Color::Rgb8(240, 196, 150, 170), 2));
    }
    // Last, so the shadow falls on the craters too.
    d.Add(Shade(c, r));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildRingedPlanet(int side) {
    const Vec2 c{side / 2.0f, side / 2.0f};
    const float r = side * 0.28f;
    const float tilt = -16;
    const Vec2 outer{side * 0.47f, side * 0.12f}, inner{side * 0.4f, side * 0.095f};
    const Color ringOuter = Color::Rgb8(228, 214, 252), ringInner = Color::Rgb8(164, 146, 214);
    ArtDescription d = Canvas("planet ringed", side, side);
    // The ring's far half goes behind the planet and its near half is drawn again on top.
    d.Add(Shape::Ellipse(c, outer).Rotate(tilt).Stroke(ringOuter, 7));
    d.Add(Shape::Ellipse(c, inner).Rotate(tilt).Stroke(ringInner, 3));
    Paint bands = Paint::Linear({0, c.y - r}, {0, c.y + r}, Color::Rgb8(246, 222, 180),
                                Color::Rgb8(176, 96, 78));
    bands.Stop(0.16f, Color::Rgb8(214, 146, 96))
        .Stop(0.3f, Color::Rgb8(246, 214, 170))
        .Stop(0.44f, Color::Rgb8(200, 120, 86))
        .Stop(0.58f, Color::Rgb8(238, 196, 146))
        .Stop(0.74f, Color::Rgb8(190, 110, 82))
        .Stop(0.86f, Color::Rgb8(230, 184, 140));
    d.Add(Shape::Circle(c, r).Fill(bands).Glow(Color::Rgb8(255, 220, 180, 100), 10));
    d.Add(Shade(c, r));
    // Repeats the lower half of each ellipse with the same radii, tilt, colour and width, so the
    // pieces join; change both places together. It comes after the shade, which would otherwise
    // darken the ring.
    d.Add(Shape::Line(EllipseArc(c, outer, 0, 180, tilt, 48), ringOuter, 7));
    d.Add(Shape::Line(EllipseArc(c, inner, 0, 180, tilt, 48), ringInner, 3));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildIcePlanet(int side) {
    const Vec2 c{side / 2.0f, side / 2.0f};
    const float r = side * 0.39f;
    ArtDescription d = Canvas("planet ice", side, side);
    d.Add(Shape::Circle(c, r)
              .Fill(Paint::Radial({c.x - r * 0.25f, c.y - r * 0.25f}, r * 1.4f,
                                  Color::Rgb8(226, 246, 255), Color::Rgb8(54, 112, 172))
                        .Stop(0.5f, Color::Rgb8(150, 212, 240)))
              .Glow(Color::Rgb8(190, 240, 255, 130), 12));
    const Color frost = Color::Rgb8(255, 255, 255, 80);
    d.Add(Shape::Ellipse({c.x - r * 0.1f, c.y - r * 0.55f}, {r * 0.5f, r * 0.16f}).Fill(frost));
    d.Add(Shape::Ellipse({c.x + r * 0.25f, c.y + r * 0.5f}, {r * 0.4f, r * 0.12f}).Fill(frost));
    const Color crack = Color::Rgb8(236, 250, 255, 200);
    auto line = [&](std::initializer_list<Vec2> pts) {
        std::vector<Vec2> v;
        for (Vec2 p : pts) v.push_back({c.x + p.x * r, c.y + p.y * r});
        d.Add(Shape::Line(std::move(v), crack, 2.5f));
    };
    line({{-0.6f, -0.1f}, {-0.25f, 0.05f}, {0.05f, -0.05f}, {0.4f, 0.1f}, {0.65f, 0.05f}});
    // This branch and the next start on points of the main crack, (-0.25, 0.05) and (0.05, -0.05);
    // move one and the other has to follow.
    line({{-0.25f, 0.05f}, {-0.3f, 0.4f}});
    line({{0.05f, -0.05f}, {0.2f, -0.35f}, {0.45f, -0.45f}});
    line({{-0.45f, 0.45f}, {-0.1f, 0.6f}, {0.2f, 0.55f}});
    d.Add(Shade(c, r));
    return Finish(d);
}

// ---------------------------------------------------------------------------------------
// Enemy ships
//
// The collider of a ship is the convex hull of its opaque pixels. Every hull edge is drawn
// level, upright or at 45 degrees between whole-pixel corners, so the pixel steps along it
// line up exactly and the hull keeps one corner per drawn corner: eight at most, the most a
// polygon collider takes. Nothing is painted outside the silhouette, not even a glow.

// The pale rim is what sets a dark hull apart from the background, at the flight's zoom too.
constexpr float kShipRimWidth = 6;

struct ShipStyle {
    Color accent;
};

void AddHull(ArtDescription& d, const std::vector<Vec2>& silhouette, float top, float bottom) {
    d.Add(Shape::Polygon(silhouette).Fill(kShipRim));
    d.Add(Shape::Polygon(Inset(silhouette, kShipRimWidth))
              .Fill(Paint::Linear({0, top}, {0, bottom}, kHull, kHullDark)));
}

// The red eye that marks the front.
void AddEye(ArtDescription& d, Vec2 at, float size) {
    // A diamond reaching size up and down and 0.8 size to each side, plus 3 of glow. All of that
    // must land on the hull: the dart's eye reaches down to 82 + 9 + 3 = 94, with the hull ending
    // at 108.
    d.Add(Shape::Polygon({{at.x, at.y - size},
                          {at.x + size * 0.8f, at.y},
                          {at.x, at.y + size},
                          {at.x - size * 0.8f, at.y}})
              .Fill(kEye)
              .Glow(Color::Rgb8(255, 90, 90, 200), 3));
    d.Add(Shape::Circle(at, size * 0.3f).Fill(Color::Rgb8(255, 230, 230)));
}

std::shared_ptr<Sprite> BuildDart(const ShipStyle& s) {
    const float cx = 72;
    ArtDescription d = Canvas("enemy dart", 144, 112);
    // The collider's right side has the corners (114, 4), (140, 30), (140, 46) and (78, 108),
    // eight with the mirrored ones. (112, 74) and (100, 86) lie on the 45 degree line from (140,
    // 46) to (78, 108), and (80, 14) and (100, 74) are notches inside the hull, so none of them
    // adds a corner.
    auto hull = Mirrored({{80, 14},
                          {84, 4},
                          {114, 4},
                          {140, 30},
                          {140, 46},
                          {112, 74},
                          {100, 74},
                          {100, 86},
                          {78, 108}},
                         cx);
    AddHull(d, hull, 4, 108);
    for (float side : {1.0f, -1.0f}) {
        // Flips x about the centre line for the second pass: 106 stays 106, then becomes 38. Boxes
        // need only their centre flipped, being symmetric themselves.
        auto m = [&](float x, float y) { return Vec2{cx + side * (x - cx), y}; };
        d.Add(Shape::Polygon({m(106, 34), m(132, 44), m(110, 66), m(100, 62)}).Fill(s.accent));
        d.Add(Shape::RoundedRect(m(99, 10), {18, 6}, 3).Fill(kEngine));
        d.Add(Shape::Line({m(86, 20), m(86, 70)}, WithAlpha(kShipRim, 0.35f), 2));
    }
    d.Add(Shape::Polygon({{cx, 22}, {cx + 9, 40}, {cx, 58}, {cx - 9, 40}})
              .Fill(WithAlpha(s.accent, 0.6f)));
    AddEye(d, {cx, 82}, 9);
    return Finish(d);
}

std::shared_ptr<Sprite> BuildGunship(const ShipStyle& s) {
    const float cx = 72;
    ArtDescription d = Canvas("enemy gunship", 144, 80);
    // Here too the outer corners are eight: (128, 4), (140, 16), (140, 40), (104, 76) and their
    // mirror images. The points further in end at or above y = 76, so the collider's flat bottom
    // is unchanged by them.
    auto hull = Mirrored({{128, 4},
                          {140, 16},
                          {140, 40},
                          {124, 56},
                          {108, 56},
                          {108, 72},
                          {104, 76},
                          {94, 76},
                          {94, 56},
                          {86, 56},
                          {86, 62},
                          {78, 70}},
                         cx);
    AddHull(d, hull, 4, 76);
    for (float side : {1.0f, -1.0f}) {
        auto m = [&](float x, float y) { return Vec2{cx + side * (x - cx), y}; };
        d.Add(Shape::RoundedRect(m(101, 64), {6, 14}, 2).Fill(s.accent));
        d.Add(Shape::Polygon({m(116, 16), m(132, 20), m(132, 36), m(116, 44)}).Fill(s.accent));
        d.Add(Shape::RoundedRect(m(100, 10), {22, 5}, 2.5f).Fill(kEngine));
    }
    d.Add(Shape::RoundedRect({cx, 26}, {36, 14}, 7)
              .Fill(Paint::Linear({0, 19}, {0, 33}, Color::Rgb8(150, 200, 255),
                                  Color::Rgb8(40, 70, 140))));
    AddEye(d, {cx, 52}, 8);
    return Finish(d);
}

std::shared_ptr<Sprite> BuildClaw(const ShipStyle& s) {
    const float cx = 72;
    ArtDescription d = Canvas("enemy claw", 144, 108);
    // Six collider corners: (104, 4), (136, 36), (136, 104) and their mirror images. The convex
    // hull fills in the gap between the two claws, so the collider covers that as well.
    auto hull = Mirrored(
        {{104, 4}, {136, 36}, {136, 104}, {124, 104}, {104, 72}, {92, 72}, {92, 80}, {80, 92}}, cx);
    AddHull(d, hull, 4, 104);
    for (float side : {1.0f, -1.0f}) {
        auto m = [&](float x, float y) { return Vec2{cx + side * (x - cx), y}; };
        d.Add(Shape::Polygon({m(124, 44), m(130, 50), m(130, 94), m(124, 86)}).Fill(s.accent));
        d.Add(Shape::Line({m(96, 16), m(118, 38)}, WithAlpha(kShipRim, 0.35f), 2));
        d.Add(Shape::RoundedRect(m(94, 10), {14, 5}, 2.5f).Fill(kEngine));
    }
    d.Add(Shape::Ring({cx, 44}, 18, 12).Fill(WithAlpha(s.accent, 0.8f)));
    d.Add(Shape::Circle({cx, 44}, 6).Fill(s.accent));
    AddEye(d, {cx, 76}, 8);
    return Finish(d);
}

// ---------------------------------------------------------------------------------------
// Effects and combat

std::shared_ptr<Sprite> BuildSoftDot() {
    const int side = Px(0.25f);
    const float r = side / 2.0f;
    ArtDescription d = Canvas("soft dot", side, side);
    d.Add(Shape::Circle({r, r}, r).Fill(
        Paint::Radial({r, r}, r, Color::White(), WithAlpha(Color::White(), 0))
            .Stop(0.35f, WithAlpha(Color::White(), 0.75f))));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildShockRing() {
    const int side = Px(1.0f);
    const float r = side / 2.0f;
    const Color clear = WithAlpha(Color::White(), 0);
    ArtDescription d = Canvas("shock ring", side, side);
    // Empty up to 0.8 of the radius, then rising to full at 0.93 and back to nothing at 1, so the
    // outer side of the ring is the sharper one.
    d.Add(Shape::Circle({r, r}, r).Fill(Paint::Radial({r, r}, r, clear, clear)
                                            .Stop(0.8f, clear)
                                            .Stop(0.9f, WithAlpha(Color::White(), 0.9f))
                                            .Stop(0.93f, Color::White())));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildBeam() {
    // Strips join evenly when h is a multiple of 16: the last band is then 8 from the end and the
    // next strip's first 8 from its start, the same 16 as between bands.
    const int w = Px(0.4f), h = Px(1.0f);
    const float fw = static_cast<float>(w);
    auto across = [&](float edge, float middle) {
        return Paint::Linear({0, 0}, {fw, 0}, WithAlpha(Color::White(), 0),
                             WithAlpha(Color::White(), 0))
            .Stop(0.2f, WithAlpha(Color::White(), edge))
            .Stop(0.5f, WithAlpha(Color::White(), middle))
            .Stop(0.8f, WithAlpha(Color::White(), edge));
    };
    ArtDescription d = Canvas("beam", w, h);
    d.Add(Shape::RoundedRect({fw / 2, h / 2.0f}, {fw, static_cast<float>(h)}, 0)
              .Fill(across(0.35f, 0.8f)));
    // Bands a whole number of times down the strip, so a beam built from stacked strips or
    // stretched in y keeps an even rhythm.
    for (int y = 8; y < h; y += 16)
        d.Add(Shape::RoundedRect({fw / 2, static_cast<float>(y)}, {fw, 3}, 0)
                  .Fill(across(0.2f, 0.45f)));
    // Pivot at the top centre, so the beam hangs down from where it is placed and stretching it
    // moves only the lower end.
    return Finish(d, {0.5f, 1});
}

std::shared_ptr<Sprite> BuildProjectile() {
    const int w = Px(0.12f), h = Px(0.35f);
    const float cx = w / 2.0f;
    ArtDescription d = Canvas("projectile", w, h);
    d.Add(
        Shape::Polygon({{cx, 3},
                        {cx + 3, 12},
                        {cx + 3, h - 7.0f},
                        {cx, h - 3.0f},
                        {cx - 3, h - 7.0f},
                        {cx - 3, 12}})
            .Fill(Paint::Linear({0, 3}, {0, h - 3.0f}, Color::White(), Color::Rgb8(160, 236, 255)))
            .Glow(Color::Rgb8(120, 224, 255, 230), 4));
    return Finish(d);
}

// A hazard like the others: a hot core inside a pale warm rim.
std::shared_ptr<Sprite> BuildEnemyShot() {
    const int w = Px(0.18f), h = Px(0.4f);
    const float cx = w / 2.0f, fh = static_cast<float>(h);
    ArtDescription d = Canvas("enemy shot", w, h);
    const std::vector<Vec2> bolt = {{cx, 2},      {cx + 9, 14},      {cx + 9, fh - 12},
                                    {cx, fh - 2}, {cx - 9, fh - 12}, {cx - 9, 14}};
    d.Add(Shape::Polygon(bolt).Fill(kRim).Glow(Color::Rgb8(255, 120, 50, 170), 2));
    d.Add(Shape::Polygon(Inset(bolt, 5))
              .Fill(Paint::Linear({0, 8}, {0, fh - 8}, kHotCore, kHot).Stop(0.7f, kHot)));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildMissile() {
    const int w = Px(0.14f), h = Px(0.3f);
    const float cx = w / 2.0f;
    ArtDescription d = Canvas("missile", w, h);
    // The flame begins at 29, where the body ends (centre 18 plus half of 22). As in the rocket,
    // the numbers are fixed pixels, so the canvas has to stay taller than 37.
    d.Add(Shape::Polygon({{cx - 2, 29}, {cx + 2, 29}, {cx, 37}})
              .Fill(kEngine)
              .Glow(Color::Rgb8(255, 190, 80, 200), 2));
    d.Add(Shape::Polygon({{cx - 3, 20}, {cx - 8, 29}, {cx - 3, 28}})
              .Fill(kPlayerRed)
              .Stroke(kShipRim, 1));
    d.Add(Shape::Polygon({{cx + 3, 20}, {cx + 8, 29}, {cx + 3, 28}})
              .Fill(kPlayerRed)
              .Stroke(kShipRim, 1));
    d.Add(Shape::RoundedRect({cx, 18}, {6, 22}, 2)
              .Fill(Paint::Linear({cx - 3, 0}, {cx + 3, 0}, Color::White(),
                                  Color::Rgb8(170, 180, 210)))
              .Stroke(Color::Rgb8(60, 66, 96), 1)
              .Glow(Color::Rgb8(232, 240, 255, 190), 3));
    d.Add(Shape::Polygon({{cx, 1.5f}, {cx + 3, 8}, {cx - 3, 8}})
              .Fill(kPlayerRed)
              .Stroke(kShipRim, 1));
    return Finish(d);
}

// Back and fill share canvas size and pivot, so they line up when placed at one point. The pivot
// at the middle of the left edge lets the fill be scaled in x and shrink towards the left.
std::shared_ptr<Sprite> BuildLifeBar(bool fill) {
    const int w = Px(0.9f), h = Px(0.1f);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const Vec2 c{fw / 2, fh / 2};
    ArtDescription d = Canvas(fill ? "life bar fill" : "life bar back", w, h);
    if (fill) {
        d.Add(Shape::RoundedRect(c, {fw - 5, fh - 5}, (fh - 5) / 2)
                  .Fill(Paint::Linear({0, 2.5f}, {0, fh - 2.5f}, Color::Rgb8(255, 140, 150),
                                      Color::Rgb8(214, 28, 64))));
    } else {
        d.Add(Shape::RoundedRect(c, {fw - 1.5f, fh - 1.5f}, (fh - 1.5f) / 2)
                  .Fill(kInk)
                  .Stroke(Color::Rgb8(255, 255, 255, 210), 1.5f));
    }
    return Finish(d, {0, 0.5f});
}

}  // namespace

// A function's static is set up once, on the first call, even with several threads calling. Every
// caller gets the same sprite, so a change made to it would show everywhere. The other fixed looks
// work the same way.
std::shared_ptr<Sprite> Rocket() {
    static const std::shared_ptr<Sprite> sprite = BuildRocket();
    return sprite;
}

std::shared_ptr<Sprite> AimLine(float length) {
    // Each sized look has its own cache, as the keys hold sizes only: an aim line of 40 pixels and
    // a mine of 40 would both be {40, 0}.
    static SizedCache cache;
    int h = Px(ClampedSize("aim line length", length, 0.05f, 30));
    return cache.Get({h, 0}, [&] { return BuildAimLine(h); });
}

std::shared_ptr<Sprite> AimMarker() {
    static const std::shared_ptr<Sprite> sprite = BuildAimMarker();
    return sprite;
}

std::shared_ptr<Sprite> HazardBar(float length, float thickness) {
    static SizedCache cache;
    int w = Px(ClampedSize("hazard bar length", length, 0.05f, 30));
    int h = Px(ClampedSize("hazard bar thickness", thickness, 0.05f, 2));
    return cache.Get({w, h}, [&] { return BuildHazardBar(w, h); });
}

std::shared_ptr<Sprite> HazardMine(float radius) {
    static SizedCache cache;
    // The radius is clamped before doubling, so the range for the mine's full width is 0.1 to 6
    // units.
    int diameter = Px(2 * ClampedSize("hazard mine radius", radius, 0.05f, 3));
    return cache.Get({diameter, 0}, [&] { return BuildHazardMine(diameter); });
}

std::shared_ptr<Sprite> StarPickup() {
    static const std::shared_ptr<Sprite> sprite = BuildStarPickup();
    return sprite;
}

std::shared_ptr<Sprite> PlanetLook(int index) {
    static const std::array<std::shared_ptr<Sprite>, kPlanetLookCount> looks = [] {
        const int side = Px(1.6f);
        // std::array takes its length from the list, so a list that does not match
        // kPlanetLookCount fails to compile.
        return std::array{BuildRockyPlanet(side), BuildRingedPlanet(side), BuildIcePlanet(side)};
    }();
    return looks[static_cast<size_t>(WrapIndex(index, kPlanetLookCount))];
}

// The enemies' colliders: each look's outline as tracing its pixels gives it, kept as data so
// that building the fight's templates paints no ship (the game's art tests check it is the
// traced outline). Local units around the pivot, counter-clockwise.
const std::vector<Vec2>& EnemyShipOutline(int index) {
    static const std::array<std::vector<Vec2>, kEnemyShipLookCount> outlines = {{
        {{-0.53125f, 0.0703125f},
         {-0.0546875f, -0.40625f},
         {0.0546875f, -0.40625f},
         {0.53125f, 0.0703125f},
         {0.53125f, 0.2109375f},
         {0.3359375f, 0.40625f},
         {-0.3359375f, 0.40625f},
         {-0.53125f, 0.2109375f}},
        {{-0.53125f, -0.0078125f},
         {-0.2578125f, -0.28125f},
         {0.2578125f, -0.28125f},
         {0.53125f, -0.0078125f},
         {0.53125f, 0.1953125f},
         {0.4453125f, 0.28125f},
         {-0.4453125f, 0.28125f},
         {-0.53125f, 0.1953125f}},
        {{-0.5f, -0.390625f},
         {0.5f, -0.390625f},
         {0.5f, 0.1484375f},
         {0.2578125f, 0.390625f},
         {-0.2578125f, 0.390625f},
         {-0.5f, 0.1484375f}},
    }};
    return outlines[static_cast<size_t>(WrapIndex(index, kEnemyShipLookCount))];
}

namespace {

std::shared_ptr<Sprite> WithOutline(std::shared_ptr<Sprite> sprite, int look) {
    sprite->UseOutline(EnemyShipOutline(look));
    return sprite;
}

}  // namespace

std::shared_ptr<Sprite> EnemyShipLook(int index) {
    static const std::array<std::shared_ptr<Sprite>, kEnemyShipLookCount> looks = {
        WithOutline(BuildDart({Color::Rgb8(255, 70, 176)}), 0),
        WithOutline(BuildGunship({Color::Rgb8(160, 255, 80)}), 1),
        WithOutline(BuildClaw({Color::Rgb8(70, 226, 255)}), 2),
    };
    return looks[static_cast<size_t>(WrapIndex(index, kEnemyShipLookCount))];
}

std::shared_ptr<Sprite> SoftDot() {
    static const std::shared_ptr<Sprite> sprite = BuildSoftDot();
    return sprite;
}

std::shared_ptr<Sprite> ShockRing() {
    static const std::shared_ptr<Sprite> sprite = BuildShockRing();
    return sprite;
}

std::shared_ptr<Sprite> Beam() {
    static const std::shared_ptr<Sprite> sprite = BuildBeam();
    return sprite;
}

std::shared_ptr<Sprite> Projectile() {
    static const std::shared_ptr<Sprite> sprite = BuildProjectile();
    return sprite;
}

std::shared_ptr<Sprite> EnemyShot() {
    static const std::shared_ptr<Sprite> sprite = BuildEnemyShot();
    return sprite;
}

std::shared_ptr<Sprite> Missile() {
    static const std::shared_ptr<Sprite> sprite = BuildMissile();
    return sprite;
}

std::shared_ptr<Sprite> LifeBarFill() {
    static const std::shared_ptr<Sprite> sprite = BuildLifeBar(true);
    return sprite;
}

std::shared_ptr<Sprite> LifeBarBack() {
    static const std::shared_ptr<Sprite> sprite = BuildLifeBar(false);
    return sprite;
}

}  // namespace kes::art
