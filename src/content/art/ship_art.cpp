/*
 * Draws fifteen ship looks for two uses: leaning in a square for the world and upright in a tall
 * frame for the interface. One function per ship describes it in its own units, and Xf carries the
 * points to the canvas, so the same drawing serves both placements. The builders pick the function
 * from kShips by index, and All keeps a finished set for each builder, made whole at its first
 * use. Look 0 in the world is the exception, since it comes from Rocket(). Shapes are painted in
 * the order they are added, which decides what covers what.
 */
#include "content/art/ship_art.h"

#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "content/art/game_art.h"
#include "platform/render/art.h"

namespace kes::art {
namespace {

// Every ship is drawn nose up around (0, 0) in the rocket's own units (x right, y down, the
// nose near y = -46, the flame's tip near y = 50), then placed by a turn and a centre: 45
// degrees in the world's square, upright for the interface.
struct Xf {
    Vec2 centre;
    float turn = 0;

    // The turn comes first and the shift second; the other way round would swing the ship about
    // the canvas corner. There is no scale, so one ship unit is one canvas unit: with the
    // preview's centre (32, 52) and no turn, a nose at (0, -46) lands at (32, 6).
    Vec2 operator()(Vec2 p) const { return centre + Rotate(p, turn); }
    Shape Poly(std::initializer_list<Vec2> pts) const {
        std::vector<Vec2> v;
        for (Vec2 p : pts) v.push_back((*this)(p));
        return Shape::Polygon(std::move(v));
    }
    // The same outline mirrored across the ship's axis.
    Shape Mirror(std::initializer_list<Vec2> pts) const {
        // The sign of x flips before the turn, so the reflection is across the ship's own axis
        // even when it leans. The ships pass the same points here and to Poly for a pair of fins
        // or wings; change both lists together.
        std::vector<Vec2> v;
        for (Vec2 p : pts) v.push_back((*this)({-p.x, p.y}));
        return Shape::Polygon(std::move(v));
    }
    Shape Circle(Vec2 p, float r) const { return Shape::Circle((*this)(p), r); }
    // Moving the centre does not turn an oval, so the ship's turn is added to the shape's own;
    // without it the oval would stand upright on a leaning ship. The radii are the unturned ones.
    Shape Ellipse(Vec2 p, Vec2 r, float rotation = 0) const {
        return Shape::Ellipse((*this)(p), r).Rotate(rotation + turn);
    }
    Shape Rect(Vec2 p, Vec2 size, float corner, float rotation = 0) const {
        return Shape::RoundedRect((*this)(p), size, corner).Rotate(rotation + turn);
    }
    Shape Line(std::initializer_list<Vec2> pts, Color c, float width) const {
        std::vector<Vec2> v;
        for (Vec2 p : pts) v.push_back((*this)(p));
        return Shape::Line(std::move(v), c, width);
    }
    // Both ends go through the same placement as the points, so shading across a hull still runs
    // across it once the ship is turned.
    Paint Along(Vec2 a, Vec2 b, Color from, Color to) const {
        return Paint::Linear((*this)(a), (*this)(b), from, to);
    }
    Paint Radial(Vec2 p, float r, Color inner, Color outer) const {
        return Paint::Radial((*this)(p), r, inner, outer);
    }
};

using Draw = void (*)(ArtDescription&, const Xf&);

const Color kRim = Color::Rgb8(226, 234, 255);
const Color kDark = Color::Rgb8(40, 52, 96);
const Color kEngine = Color::Rgb8(255, 170, 60);
const Color kHot = Color::Rgb8(255, 92, 36);
const Color kWhite = Color::Rgb8(255, 255, 255);
const Color kGold = Color::Rgb8(255, 200, 60);
const Color kGoldLight = Color::Rgb8(255, 246, 200);

// An engine's flame from `base` (its middle), `half` wide each side, `length` long.
void Flame(ArtDescription& d, const Xf& x, Vec2 base, float half, float length, Color outer,
           Color inner) {
    // The tongue narrows to 0.55 of its width at 0.48 of its length. For Classic, with base (0,
    // 29), half 9 and length 21, the shoulders are about 5 out at y = 39 and the tip is at y = 50.
    // Each ship adds its flames before its hull, so the hull lies on top where they meet.
    d.Add(x.Poly({{base.x - half, base.y},
                  {base.x + half, base.y},
                  {base.x + half * 0.55f, base.y + length * 0.48f},
                  {base.x, base.y + length},
                  {base.x - half * 0.55f, base.y + length * 0.48f}})
              .Fill(x.Along(base, base + Vec2{0, length}, outer, WithAlpha(kHot, 0.85f)))
              .Glow(WithAlpha(outer, 0.65f), 4));
    d.Add(x.Poly({{base.x - half * 0.55f, base.y},
                  {base.x + half * 0.55f, base.y},
                  {base.x + half * 0.2f, base.y + length * 0.4f},
                  {base.x, base.y + length * 0.66f},
                  {base.x - half * 0.2f, base.y + length * 0.4f}})
              .Fill(inner));
}

void Window(ArtDescription& d, const Xf& x, Vec2 p, float r, Color light, Color deep) {
    // The highlight's offset is in ship units and leans with the ship. It lies about 0.46 radii
    // from the centre, so the opposite rim is the farthest from it, 1.46 radii away, and the
    // darkest.
    d.Add(x.Circle(p, r)
              .Fill(x.Radial(p + Vec2{-r * 0.3f, -r * 0.35f}, r * 1.2f, light, deep))
              .Stroke(kDark, 2));
}

// 0: the rocket every player starts with (the world's look is Rocket() itself).
void Classic(ArtDescription& d, const Xf& x) {
    const Color red = Color::Rgb8(236, 62, 74);
    d.Add(x.Poly({{9, 4}, {21, 20}, {22, 32}, {9, 24}}).Fill(red).Stroke(kRim, 1.5f));
    d.Add(x.Mirror({{9, 4}, {21, 20}, {22, 32}, {9, 24}}).Fill(red).Stroke(kRim, 1.5f));
    Flame(d, x, {0, 29}, 9, 21, kEngine, kGoldLight);
    d.Add(x.Poly({{-8, 21}, {8, 21}, {10, 29}, {-10, 29}}).Fill(Color::Rgb8(64, 72, 98)));
    // The gradient runs across the hull and not along it, white on one side and grey on the other,
    // which makes the flat outline look round.
    d.Add(x.Poly({{0, -44},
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
              .Fill(x.Along({-13, 0}, {13, 0}, kWhite, Color::Rgb8(176, 190, 226)))
              .Glow(Color::Rgb8(214, 236, 255, 150), 4));
    // The red cap uses the hull's own points (0, -44) and (6, -36) and then follows its edge, so
    // reshape the nose in both.
    d.Add(x.Poly({{0, -44}, {6, -36}, {9.5f, -28}, {-9.5f, -28}, {-6, -36}}).Fill(red));
    d.Add(x.Poly({{-13, 9}, {13, 9}, {12.8f, 14}, {-12.8f, 14}}).Fill(red));
    Window(d, x, {0, -11}, 6, Color::Rgb8(190, 245, 255), Color::Rgb8(40, 130, 214));
}

// 1: a slim silver dart with long swept fins and an orange tip.
void Arrow(ArtDescription& d, const Xf& x) {
    const Color orange = Color::Rgb8(255, 140, 40);
    // Items of a braced list are read-only, so the loop takes each shape by value to be able to
    // colour it before handing it on.
    for (auto shape : {x.Poly({{6, 0}, {24, 28}, {21, 33}, {6, 20}}),
                       x.Mirror({{6, 0}, {24, 28}, {21, 33}, {6, 20}})})
        d.Add(std::move(shape.Fill(orange).Stroke(kRim, 1.5f)));
    Flame(d, x, {0, 24}, 6, 22, Color::Rgb8(120, 220, 255), kWhite);
    d.Add(
        x.Poly({{0, -46},
                {5, -30},
                {7, -5},
                {7, 18},
                {5, 25},
                {-5, 25},
                {-7, 18},
                {-7, -5},
                {-5, -30}})
            .Fill(x.Along({-7, 0}, {7, 0}, Color::Rgb8(232, 240, 255), Color::Rgb8(120, 140, 190)))
            .Glow(Color::Rgb8(190, 220, 255, 150), 4));
    // The hull's edge from (0, -46) to (5, -30) is 5 * 11 / 16, about 3.4, out at y = -35. The
    // tip's lower corners sit there, so it ends flush with the hull.
    d.Add(x.Poly({{0, -46}, {3.4f, -35}, {-3.4f, -35}}).Fill(orange));
    d.Add(x.Ellipse({0, -12}, {3.5f, 8})
              .Fill(x.Along({0, -20}, {0, -4}, Color::Rgb8(190, 250, 255),
                            Color::Rgb8(30, 150, 210))));
    d.Add(x.Line({{0, 6}, {0, 20}}, Color::Rgb8(90, 110, 160), 1.5f));
}

// The half width of an ellipse of radii (rx, ry) at height y from its centre.
float Chord(float rx, float ry, float y) {
    // From the ellipse equation, x = rx * sqrt(1 - (y / ry)^2). At or beyond the ends the result
    // is 0, which keeps sqrt away from negative values. ry must not be zero.
    const float t = 1 - (y * y) / (ry * ry);
    return t > 0 ? rx * std::sqrt(t) : 0;
}

// 2: a round yellow body with black bands, stubby fins and two feelers.
void Bumblebee(ArtDescription& d, const Xf& x) {
    const Color black = Color::Rgb8(34, 30, 40);
    const float rx = 16, ry = 30, cy = -2;
    d.Add(x.Poly({{11, 12}, {23, 20}, {21, 30}, {9, 24}}).Fill(black).Stroke(kRim, 1.5f));
    d.Add(x.Mirror({{11, 12}, {23, 20}, {21, 30}, {9, 24}}).Fill(black).Stroke(kRim, 1.5f));
    Flame(d, x, {0, 26}, 7, 22, kEngine, kGoldLight);
    // The feelers begin inside the body, whose half width at y = -30 is about 5.7, and are added
    // before it, so their roots are hidden.
    d.Add(x.Line({{-4, -30}, {-9, -42}}, black, 2));
    d.Add(x.Line({{4, -30}, {9, -42}}, black, 2));
    d.Add(x.Circle({-9, -42}, 2.5f).Fill(black));
    d.Add(x.Circle({9, -42}, 2.5f).Fill(black));
    d.Add(x.Ellipse({0, cy}, {rx, ry})
              .Fill(x.Radial({-5, -14}, 36, Color::Rgb8(255, 244, 150), Color::Rgb8(240, 170, 20)))
              .Glow(Color::Rgb8(255, 220, 90, 150), 4));
    for (auto [y0, y1] : {std::pair{2.0f, 9.0f}, std::pair{15.0f, 21.0f}}) {
        // Chord measures from the ellipse's centre, hence the minus cy. For the first band y0 = 2
        // is 4 from the centre: 16 * sqrt(1 - 16 / 900) is 15.86, less 0.4 gives 15.46, and at y1
        // = 9 it is 14.49. The 0.4 keeps the black just inside the outline.
        const float a = Chord(rx, ry, y0 - cy) - 0.4f, b = Chord(rx, ry, y1 - cy) - 0.4f;
        d.Add(x.Poly({{-a, y0}, {a, y0}, {b, y1}, {-b, y1}}).Fill(black));
    }
    Window(d, x, {0, -12}, 7, Color::Rgb8(200, 246, 255), Color::Rgb8(40, 120, 200));
}

// 3: a white shuttle on a wide delta wing, black nose and leading edges, two engines.
void Shuttle(ArtDescription& d, const Xf& x) {
    const Color black = Color::Rgb8(40, 42, 56);
    Flame(d, x, {-5, 26}, 4, 18, kEngine, kGoldLight);
    Flame(d, x, {5, 26}, 4, 18, kEngine, kGoldLight);
    d.Add(x.Poly({{0, -18}, {25, 24}, {25, 28}, {-25, 28}, {-25, 24}})
              .Fill(x.Along({0, -18}, {0, 28}, Color::Rgb8(236, 238, 246),
                            Color::Rgb8(160, 166, 190)))
              .Stroke(kRim, 1.5f));
    // The dark edges meet at the middle and go on before the fuselage, which hides that joint.
    d.Add(x.Line({{0, -16}, {24, 24}}, black, 3));
    d.Add(x.Line({{0, -16}, {-24, 24}}, black, 3));
    d.Add(x.Poly({{0, -46}, {7, -34}, {9, -10}, {9, 27}, {-9, 27}, {-9, -10}, {-7, -34}})
              .Fill(x.Along({-9, 0}, {9, 0}, kWhite, Color::Rgb8(186, 192, 214)))
              .Glow(Color::Rgb8(220, 230, 255, 150), 4));
    d.Add(x.Poly({{0, -46}, {7, -34}, {8, -29}, {-8, -29}, {-7, -34}}).Fill(black));
    d.Add(x.Poly({{-6, -26}, {-1, -26}, {-1, -21}, {-6, -22}}).Fill(Color::Rgb8(60, 90, 150)));
    d.Add(x.Poly({{1, -26}, {6, -26}, {6, -22}, {1, -21}}).Fill(Color::Rgb8(60, 90, 150)));
    d.Add(x.Line({{0, 2}, {0, 24}}, Color::Rgb8(120, 126, 150), 2));
}

// 4: two green pods joined by a wing, the cockpit between them.
void Twin(ArtDescription& d, const Xf& x) {
    const Color green = Color::Rgb8(130, 230, 120), greenDark = Color::Rgb8(40, 130, 70);
    for (float px : {-12.0f, 12.0f})
        Flame(d, x, {px, 24}, 5, 18, Color::Rgb8(170, 255, 120), kWhite);
    // The wing spans 15 each side and ends inside the pods, which reach from about 5.5 to 18.5.
    // Painted before them, it shows only in between.
    d.Add(x.Rect({0, 4}, {30, 12}, 4).Fill(greenDark).Stroke(kRim, 1.5f));
    for (float px : {-12.0f, 12.0f}) {
        d.Add(x.Poly({{px, -38},
                      {px + 5, -26},
                      {px + 6.5f, 14},
                      {px + 4, 25},
                      {px - 4, 25},
                      {px - 6.5f, 14},
                      {px - 5, -26}})
                  .Fill(x.Along({px - 6, 0}, {px + 6, 0}, green, greenDark))
                  .Glow(Color::Rgb8(150, 255, 140, 140), 3));
        d.Add(x.Poly({{px, -38}, {px + 4, -29}, {px - 4, -29}}).Fill(kWhite));
    }
    // Comes last, since its radius of 6 slightly overlaps both pods.
    Window(d, x, {0, 4}, 6, Color::Rgb8(255, 246, 180), Color::Rgb8(230, 150, 30));
}

// 5: a purple rocket wearing a gold ring round its middle.
void Ringed(ArtDescription& d, const Xf& x) {
    const Color gold = Color::Rgb8(255, 214, 110);
    const Color purple = Color::Rgb8(196, 140, 255), purpleDark = Color::Rgb8(100, 56, 190);
    // Samples part of an ellipse centred at (0, 2), every 9 degrees for a half turn. y grows
    // downward, so 180 to 360 is the upper, far half, passing (0, -5), and 0 to 180 the lower,
    // near half, passing (0, 9).
    auto ring = [&](float from, float to) {
        std::vector<Vec2> pts;
        for (int i = 0; i <= 20; ++i) {
            const float a = (from + (to - from) * static_cast<float>(i) / 20) * kDegToRad;
            pts.push_back(x(Vec2{26 * std::cos(a), 2 + 7 * std::sin(a)}));
        }
        d.Add(Shape::Line(std::move(pts), gold, 3.5f));
    };
    d.Add(x.Poly({{9, 10}, {18, 22}, {18, 30}, {9, 24}}).Fill(purpleDark).Stroke(kRim, 1.5f));
    d.Add(x.Mirror({{9, 10}, {18, 22}, {18, 30}, {9, 24}}).Fill(purpleDark).Stroke(kRim, 1.5f));
    Flame(d, x, {0, 26}, 8, 21, Color::Rgb8(220, 160, 255), kWhite);
    // The far half goes on before the hull and the near half after everything else, so the ring
    // seems to go round the ship.
    ring(180, 360);
    d.Add(x.Poly({{0, -44},
                  {7, -34},
                  {11, -18},
                  {12, 4},
                  {10, 26},
                  {-10, 26},
                  {-12, 4},
                  {-11, -18},
                  {-7, -34}})
              .Fill(x.Along({-12, 0}, {12, 0}, purple, purpleDark))
              .Glow(Color::Rgb8(200, 160, 255, 150), 4));
    d.Add(x.Poly({{0, -44}, {7, -34}, {8.5f, -29}, {-8.5f, -29}, {-7, -34}}).Fill(gold));
    Window(d, x, {0, -14}, 6, Color::Rgb8(255, 246, 220), Color::Rgb8(230, 160, 60));
    ring(0, 180);
}

// 6: a very long chrome needle with red stripes and tall tail fins.
void Needle(ArtDescription& d, const Xf& x) {
    const Color red = Color::Rgb8(230, 40, 50);
    // The fins begin at x = 4, half a unit under the edge of the narrow hull at 4.5, so the joint
    // stays closed.
    d.Add(x.Poly({{4, 6}, {20, 30}, {18, 35}, {4, 26}}).Fill(red).Stroke(kRim, 1.5f));
    d.Add(x.Mirror({{4, 6}, {20, 30}, {18, 35}, {4, 26}}).Fill(red).Stroke(kRim, 1.5f));
    d.Add(x.Poly({{4, -18}, {10, -8}, {4, -8}}).Fill(red));
    d.Add(x.Mirror({{4, -18}, {10, -8}, {4, -8}}).Fill(red));
    Flame(d, x, {0, 27}, 4, 23, kEngine, kGoldLight);
    d.Add(
        x.Poly({{0, -48}, {3, -36}, {4.5f, -10}, {4.5f, 27}, {-4.5f, 27}, {-4.5f, -10}, {-3, -36}})
            .Fill(x.Along({-4.5f, 0}, {4.5f, 0}, Color::Rgb8(250, 252, 255),
                          Color::Rgb8(140, 150, 180)))
            .Glow(Color::Rgb8(220, 230, 255, 150), 4));
    for (float y : {-22.0f, -2.0f, 14.0f})
        d.Add(x.Poly({{-4.5f, y}, {4.5f, y}, {4.5f, y + 3}, {-4.5f, y + 3}}).Fill(red));
    d.Add(x.Ellipse({0, -30}, {2, 4}).Fill(Color::Rgb8(60, 150, 230)));
}

// 7: a teal teardrop with copper trim, three round fins and portholes.
void Retro(ArtDescription& d, const Xf& x) {
    const Color copper = Color::Rgb8(226, 140, 80), teal = Color::Rgb8(100, 220, 206);
    // Multiplying both the x and the angle by side gives a mirrored pair; the turn of the ship is
    // added by Ellipse.
    for (float side : {-1.0f, 1.0f})
        d.Add(x.Ellipse({side * 14, 18}, {5, 12}, side * -28).Fill(copper).Stroke(kRim, 1.5f));
    Flame(d, x, {0, 27}, 7, 21, kEngine, kGoldLight);
    std::vector<Vec2> drop;
    for (int i = 0; i <= 24; ++i) {
        const float t = static_cast<float>(i) / 24 * 2 * kPi;
        // A teardrop: round at the tail, drawn out to a point at the nose.
        const float yy = -std::cos(t);
        const float w = std::sin(t) * (0.55f + 0.45f * (yy + 1) / 2);
        drop.push_back(x({15 * w, 4 + 34 * (-yy) * (yy < 0 ? 1.0f : 0.7f)}));
    }
    d.Add(Shape::Polygon(std::move(drop))
              .Fill(x.Radial({-5, -6}, 40, Color::Rgb8(190, 255, 246), Color::Rgb8(30, 120, 130)))
              .Stroke(copper, 2)
              .Glow(WithAlpha(teal, 0.6f), 4));
    d.Add(x.Rect({0, 25}, {4, 10}, 2).Fill(copper));
    for (float y : {-16.0f, -4.0f, 8.0f})
        d.Add(x.Circle({0, y}, 3.5f).Fill(Color::Rgb8(255, 240, 200)).Stroke(copper, 1.5f));
}

// 8: an angular dark stealth ship with magenta edges.
void Stealth(ArtDescription& d, const Xf& x) {
    const Color magenta = Color::Rgb8(255, 70, 200);
    // The rear edge of the hull runs from (8, 18) to (0, 26), so at x = 6 it is at y = 20, where
    // the flame starts.
    Flame(d, x, {-6, 20}, 3.5f, 14, magenta, kWhite);
    Flame(d, x, {6, 20}, 3.5f, 14, magenta, kWhite);
    d.Add(x.Poly({{0, -46}, {14, -6}, {25, 26}, {8, 18}, {0, 26}, {-8, 18}, {-25, 26}, {-14, -6}})
              .Fill(x.Along({0, -46}, {0, 26}, Color::Rgb8(76, 66, 100), Color::Rgb8(24, 20, 40)))
              .Stroke(magenta, 1.5f)
              .Glow(Color::Rgb8(255, 70, 200, 120), 4));
    const Color facet = Color::Rgb8(255, 120, 220, 150);
    // The creases end on corners of the hull's outline, such as (14, -6), and are drawn over its
    // fill; move them with the outline.
    d.Add(x.Line({{0, -46}, {0, 26}}, facet, 1));
    d.Add(x.Line({{14, -6}, {0, 6}, {-14, -6}}, facet, 1));
    d.Add(x.Poly({{0, -30}, {4, -16}, {0, -10}, {-4, -16}}).Fill(Color::Rgb8(200, 60, 170)));
    for (float side : {-1.0f, 1.0f})
        d.Add(x.Circle({side * 23, 24}, 2.2f).Fill(kWhite).Glow(magenta, 3));
}

// 9: the first ship built from parts: a teal block with side thrusters and bolts.
void Engineer(ArtDescription& d, const Xf& x) {
    const Color teal = Color::Rgb8(80, 230, 210), tealDark = Color::Rgb8(20, 120, 126);
    const Color steel = Color::Rgb8(150, 160, 190);
    for (float side : {-1.0f, 1.0f}) {
        Flame(d, x, {side * 16, 24}, 3, 12, Color::Rgb8(120, 255, 230), kWhite);
        // The thruster runs from 12 to 20 across, touching the hull's side at 12, and ends at y =
        // 24, where its flame begins.
        d.Add(x.Rect({side * 16, 14}, {8, 20}, 3).Fill(steel).Stroke(kRim, 1.5f));
    }
    Flame(d, x, {0, 27}, 7, 20, Color::Rgb8(120, 255, 230), kWhite);
    d.Add(x.Rect({0, -1}, {24, 56}, 5)
              .Fill(x.Along({-12, 0}, {12, 0}, teal, tealDark))
              .Stroke(kRim, 1.5f)
              .Glow(WithAlpha(teal, 0.6f), 4));
    d.Add(x.Poly({{0, -45}, {10, -29}, {-10, -29}}).Fill(steel).Stroke(kRim, 1.5f));
    d.Add(x.Line({{-12, 4}, {12, 4}}, tealDark, 1.5f));
    for (Vec2 b : {Vec2{-8, -24}, Vec2{8, -24}, Vec2{-8, 20}, Vec2{8, 20}})
        d.Add(x.Circle(b, 1.8f).Fill(steel));
    d.Add(x.Rect({0, -13}, {11, 11}, 3).Fill(Color::Rgb8(190, 250, 255)).Stroke(kDark, 2));
}

// 10: the second: a heavy orange hull between two big engines.
void Forge(ArtDescription& d, const Xf& x) {
    const Color orange = Color::Rgb8(255, 178, 80), orangeDark = Color::Rgb8(196, 84, 30);
    const Color steel = Color::Rgb8(70, 76, 100);
    for (float side : {-1.0f, 1.0f}) Flame(d, x, {side * 18, 27}, 5, 18, kEngine, kGoldLight);
    Flame(d, x, {0, 26}, 6, 18, kEngine, kGoldLight);
    for (float side : {-1.0f, 1.0f}) {
        // The engine's inner side is at 18 - 6.5 = 11.5 while the hull reaches 14, so the hull,
        // added later, covers the overlap and the parts look joined.
        d.Add(x.Ellipse({side * 18, 10}, {6.5f, 18}).Fill(steel).Stroke(kRim, 1.5f));
        d.Add(x.Rect({side * 18, 8}, {13, 3}, 1).Fill(orange));
    }
    d.Add(x.Poly({{0, -42}, {12, -26}, {14, 10}, {10, 27}, {-10, 27}, {-14, 10}, {-12, -26}})
              .Fill(x.Along({-14, 0}, {14, 0}, orange, orangeDark))
              .Stroke(kRim, 1.5f)
              .Glow(Color::Rgb8(255, 170, 80, 140), 4));
    d.Add(x.Line({{-12, -8}, {12, -8}}, orangeDark, 2));
    d.Add(x.Line({{-13, 10}, {13, 10}}, orangeDark, 2));
    Window(d, x, {0, -22}, 5.5f, Color::Rgb8(255, 250, 200), Color::Rgb8(240, 160, 30));
}

// 11: the third: a dark violet body with forward-swept wings and a glowing core.
void Phantom(ArtDescription& d, const Xf& x) {
    const Color violet = Color::Rgb8(196, 130, 255), violetDark = Color::Rgb8(90, 40, 180);
    Flame(d, x, {0, 22}, 6, 22, Color::Rgb8(210, 170, 255), kWhite);
    for (auto wing : {x.Poly({{5, 0}, {24, -22}, {27, -15}, {9, 16}}),
                      x.Mirror({{5, 0}, {24, -22}, {27, -15}, {9, 16}})})
        d.Add(std::move(wing.Fill(x.Along({5, 0}, {26, -18}, violet, violetDark))
                            .Stroke(Color::Rgb8(240, 220, 255), 1.5f)
                            .Glow(Color::Rgb8(190, 130, 255, 150), 4)));
    d.Add(x.Poly({{0, -44}, {6, -28}, {7, 22}, {-7, 22}, {-6, -28}})
              .Fill(x.Along({0, -44}, {0, 22}, Color::Rgb8(80, 60, 130), Color::Rgb8(30, 20, 60)))
              .Stroke(Color::Rgb8(200, 170, 255), 1.5f));
    // The gradient's radius is 7 and the circle's 6, so the rim stops at 6/7 of the way to violet
    // and stays a little brighter.
    d.Add(x.Circle({0, 0}, 6)
              .Fill(x.Radial({0, 0}, 7, kWhite, violet))
              .Glow(Color::Rgb8(200, 150, 255, 220), 5));
    d.Add(x.Ellipse({0, -26}, {2.5f, 6}).Fill(Color::Rgb8(230, 210, 255)));
}

// 12: the first daily ship: a golden sun with rays round a small cabin.
void Sun(ArtDescription& d, const Xf& x) {
    Flame(d, x, {0, 24}, 7, 22, kEngine, kGoldLight);
    d.Add(x.Poly({{8, 14}, {17, 26}, {15, 32}, {7, 24}}).Fill(Color::Rgb8(240, 130, 30)));
    d.Add(x.Mirror({{8, 14}, {17, 26}, {15, 32}, {7, 24}}).Fill(Color::Rgb8(240, 130, 30)));
    // Xf has no star helper, so the centre and the turn are applied by hand. Ten rays repeat every
    // 36 degrees, so without the Rotate a ship leaning 45 would have its rays 9 degrees off.
    d.Add(Shape::Star(x({0, -6}), 10, 27, 17)
              .Rotate(x.turn)
              .Fill(x.Radial({0, -6}, 28, Color::Rgb8(255, 246, 170), Color::Rgb8(255, 160, 30)))
              .Glow(Color::Rgb8(255, 210, 80, 170), 5));
    // The disc's radius of 15 is less than the star's inner 17, so a band of the star stays
    // visible all round.
    d.Add(x.Circle({0, -6}, 15)
              .Fill(x.Radial({-4, -11}, 18, kGoldLight, kGold))
              .Stroke(Color::Rgb8(255, 150, 20), 2));
    d.Add(x.Rect({0, 16}, {12, 12}, 3).Fill(Color::Rgb8(240, 150, 40)));
    Window(d, x, {0, -6}, 6.5f, Color::Rgb8(255, 255, 240), Color::Rgb8(240, 120, 40));
}

// 13: the second: an ice-blue comet with long swept wings trailing like its tail.
void Comet(ArtDescription& d, const Xf& x) {
    const Color ice = Color::Rgb8(220, 246, 255), iceDeep = Color::Rgb8(100, 170, 240);
    Flame(d, x, {0, 23}, 6, 24, Color::Rgb8(150, 240, 255), kWhite);
    for (auto wing : {x.Poly({{7, -8}, {25, 34}, {17, 37}, {6, 18}}),
                      x.Mirror({{7, -8}, {25, 34}, {17, 37}, {6, 18}})})
        d.Add(std::move(wing.Fill(x.Along({7, -8}, {21, 36}, Color::Rgb8(200, 240, 255, 240),
                                          Color::Rgb8(150, 220, 255, 60)))
                            .Glow(Color::Rgb8(170, 230, 255, 170), 5)));
    // Added after the wings to cover their roots, which lie inside the hull.
    d.Add(x.Poly({{0, -44}, {9, -26}, {10, 6}, {7, 23}, {-7, 23}, {-10, 6}, {-9, -26}})
              .Fill(x.Along({-10, 0}, {10, 0}, ice, iceDeep))
              .Stroke(kWhite, 1.5f)
              .Glow(Color::Rgb8(190, 240, 255, 170), 4));
    d.Add(x.Poly({{0, -44}, {4, -36}, {-4, -36}}).Fill(kWhite));
    Window(d, x, {0, -14}, 6, kWhite, Color::Rgb8(60, 150, 230));
}

// 14: the third: a crimson ship trimmed in gold, a crown at its nose and a jewel for a window.
void Royal(ArtDescription& d, const Xf& x) {
    const Color crimson = Color::Rgb8(236, 48, 80), crimsonDark = Color::Rgb8(120, 10, 40);
    d.Add(x.Poly({{10, 4}, {23, 22}, {23, 32}, {10, 24}}).Fill(kGold).Stroke(kGoldLight, 1.5f));
    d.Add(x.Mirror({{10, 4}, {23, 22}, {23, 32}, {10, 24}}).Fill(kGold).Stroke(kGoldLight, 1.5f));
    Flame(d, x, {0, 23}, 8, 24, kGold, kWhite);
    d.Add(x.Poly({{0, -40}, {8, -30}, {11, -6}, {11, 23}, {-11, 23}, {-11, -6}, {-8, -30}})
              .Fill(x.Along({-11, 0}, {11, 0}, crimson, crimsonDark))
              .Stroke(kGoldLight, 1.5f)
              .Glow(Color::Rgb8(255, 90, 110, 140), 4));
    // The crown: three points over the nose.
    d.Add(x.Poly({{-8, -30}, {-7, -42}, {-3, -35}, {0, -47}, {3, -35}, {7, -42}, {8, -30}})
              .Fill(kGold)
              .Stroke(Color::Rgb8(200, 130, 20), 1.2f));
    // Between y = -6 and 23 the hull's sides are straight at 11, so the band can be a plain
    // rectangle of that half width.
    d.Add(x.Poly({{-11, 6}, {11, 6}, {11, 10}, {-11, 10}}).Fill(kGold));
    d.Add(x.Circle({0, -14}, 6.5f)
              .Fill(x.Radial({-2, -16}, 8, Color::Rgb8(180, 255, 210), Color::Rgb8(20, 150, 90)))
              .Stroke(kGold, 2));
}

// The position is the look number given above each function. A missing entry would still compile
// and leave a null pointer, which BuildLook or BuildPreview would then call.
constexpr std::array<Draw, kShipLookCount> kShips = {
    Classic, Arrow,    Bumblebee, Shuttle, Twin, Ringed, Needle, Retro,
    Stealth, Engineer, Forge,     Phantom, Sun,  Comet,  Royal,
};

int Wrap(int index) {
    // Kept as an int, because % with the unsigned size would turn a negative index into a huge
    // number. -1 gives (-1 + 15) % 15 = 14, and 15 gives 0.
    const int n = static_cast<int>(kShips.size());
    return ((index % n) + n) % n;
}

std::shared_ptr<Sprite> BuildLook(int index) {
    const int side = static_cast<int>(std::lround(0.625f * kPixelsPerUnit));
    ArtDescription d;
    d.name = "ship look " + std::to_string(index);
    d.width = side;
    d.height = side;
    kShips[static_cast<size_t>(index)](d, Xf{{side / 2.0f, side / 2.0f}, 45});
    return MakeSprite(d, kPixelsPerUnit);
}

std::shared_ptr<Sprite> BuildPreview(int index) {
    ArtDescription d;
    d.name = "ship preview " + std::to_string(index);
    // Ship heights from about -48 to 50 become 4 to 102 around the centre (32, 52), so the tallest
    // ships fit in 104. The scale enlarges the raster to three times, 192 x 312, without touching
    // the drawing's units.
    d.width = 64;
    d.height = 104;
    d.scale = 3;
    kShips[static_cast<size_t>(index)](d, Xf{{32, 52}, 0});
    return MakeSprite(d, 100);
}

// Taking the builder as a template argument makes a separate function, with its own static array,
// for each builder. As an ordinary parameter, both callers would share one array and the second
// would get the first one's pictures.
template <std::shared_ptr<Sprite> (*Build)(int)>
const std::array<std::shared_ptr<Sprite>, kShipLookCount>& All() {
    static const std::array<std::shared_ptr<Sprite>, kShipLookCount> looks = [] {
        std::array<std::shared_ptr<Sprite>, kShipLookCount> out;
        for (int i = 0; i < kShipLookCount; ++i) out[static_cast<size_t>(i)] = Build(i);
        return out;
    }();
    return looks;
}

// Classic therefore appears only in the preview, so a change to the starting rocket has to be made
// both there and in Rocket().
std::shared_ptr<Sprite> BuildLookOrRocket(int index) {
    return index == 0 ? Rocket() : BuildLook(index);
}

}  // namespace

// The first call builds the world set and the first ShipPreview call the preview set; afterwards a
// pointer is copied. Wrap must come before the indexing, which does no range check of its own.
std::shared_ptr<Sprite> ShipLook(int index) {
    return All<BuildLookOrRocket>()[static_cast<size_t>(Wrap(index))];
}

std::shared_ptr<Sprite> ShipPreview(int index) {
    return All<BuildPreview>()[static_cast<size_t>(Wrap(index))];
}

}  // namespace kes::art
