/*
 * Draws the pictures of the menu, the shop, the upgrades and the materializer from vector shapes,
 * and shares each finished sprite. A builder opens a canvas, layers shapes from back to front and
 * rasterises through Finish; the Add helpers place stars, coins, crystals, rays and arrows at any
 * centre, so single icons and jackpots reuse the same drawings. Builders without parameters are
 * published through the Shared template, which keeps one static sprite per builder. ShipPart and
 * Stars keep small arrays picked by a clamped number, and SelectedFrame keeps a map by size behind
 * a mutex.
 */
#include "content/art/workshop_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "content/art/palette.h"
#include "platform/render/art.h"

namespace kes::ui_art {
namespace {

// The same grid as the other interface icons: a 100 x 100 description at twice the pixels.
constexpr float kScale = 2;
// Valid for the default 100 x 100 canvas only; builders with another size set their own centre.
constexpr Vec2 kMid{50, 50};

using namespace palette::icon;  // the shared disc, rim, ink, gold and cyan
const Color kGoldLight = Color::Rgb8(255, 250, 214);
const Color kGoldEdge = Color::Rgb8(255, 150, 20);
const Color kGreen = Color::Rgb8(110, 240, 150);
const Color kRed = Color::Rgb8(236, 62, 74);
const Color kNightInk = Color::Rgb8(24, 28, 60);

// Starts at twice the pixels. The screen backdrop and the selected frame lower the scale to 1
// afterwards, before they are rasterised.
ArtDescription Canvas(std::string name, int width = 100, int height = 100) {
    ArtDescription d;
    d.name = std::move(name);
    d.width = width;
    d.height = height;
    d.scale = kScale;
    return d;
}

// ui_art.cpp has helpers of the same name in the same outer namespace; the anonymous namespace in
// each file keeps the two sets apart.
std::shared_ptr<Sprite> Finish(const ArtDescription& d) {
    return MakeSprite(d, 100);
}

// The round face of every menu button.
void Disc(ArtDescription& d) {
    // The numbers equal those of the lit disc in ui_art.cpp, so buttons from both files match side
    // by side. Change them in both places or not at all.
    d.Add(Shape::Circle(kMid, 46)
              .Fill(Paint::Radial({42, 38}, 56, kDisc, kDiscEdge))
              .Stroke(kRim, 3));
}

// Points of an ellipse turned by `turn` degrees, from angle a0 to a1 (degrees, clockwise on the
// canvas from +x).
std::vector<Vec2> EllipseArc(Vec2 c, Vec2 r, float turn, float a0, float a1, int steps) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= steps; ++i) {
        const float a =
            (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)) * kDegToRad;
        // The point is found on an upright ellipse, then turned, then moved to c, so a0 and a1 are
        // measured before the turn. As y grows downwards, 0 to 180 is the lower half and 180 to
        // 360 the upper. With c = (50, 52), r = (33, 9) and no turn, 90 degrees gives (50, 61).
        pts.push_back(c + Rotate({r.x * std::cos(a), r.y * std::sin(a)}, turn));
    }
    return pts;
}

// The corners of a regular polygon of n sides around c, the first at angle `first`.
std::vector<Vec2> Regular(Vec2 c, float r, int n, float first) {
    std::vector<Vec2> pts;
    // Stops before n, since the polygon closes itself and a repeated first corner isn't wanted.
    // With first = -90 a corner points straight up: for c = (50, 50), r = 40 and n = 6 the first
    // two are (50, 10) and about (84.6, 30).
    for (int i = 0; i < n; ++i) {
        const float a =
            (first + 360.0f * static_cast<float>(i) / static_cast<float>(n)) * kDegToRad;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

// ---------------------------------------------------------------------------------------
// Prizes drawn at any place and size, so the jackpots can heap them up.

void AddStar(ArtDescription& d, Vec2 c, float r) {
    // Everything scales with r except the outline, which has a floor of 1.5 so small stars keep a
    // visible edge. The floor takes over below a radius of about 21: at 18 the rule gives 1.26 and
    // 1.5 is used, at 28 it gives 1.96.
    d.Add(Shape::Star(c, 5, r, r * 0.45f)
              .Fill(Paint::Radial(c + Vec2{-r * 0.14f, -r * 0.25f}, r * 1.05f, kGoldLight, kGold)
                        .Stop(0.45f, Color::Rgb8(255, 226, 96)))
              .Stroke(kGoldEdge, std::max(1.5f, r * 0.07f)));
}

void AddAurus(ArtDescription& d, Vec2 c, float r) {
    const std::vector<Vec2> outer = Regular(c, r, 6, -90);
    // The raised face is half the size and shifted up by 8 percent of r, so the lower bevel looks
    // deeper, as if lit from above.
    const std::vector<Vec2> inner = Regular(c + Vec2{0, -r * 0.08f}, r * 0.5f, 6, -90);
    d.Add(Shape::Polygon(outer)
              .Fill(Paint::Linear(c + Vec2{0, -r}, c + Vec2{0, r}, Color::Rgb8(255, 226, 120),
                                  Color::Rgb8(206, 118, 18)))
              .Stroke(Color::Rgb8(255, 242, 196), std::max(1.5f, r * 0.08f))
              .Glow(Color::Rgb8(255, 190, 60, 150), r * 0.12f));
    // Both hexagons have the same count and first angle, so corner i of one faces corner i of the
    // other. Changing either call alone would twist these edges.
    for (size_t i = 0; i < outer.size(); ++i)
        d.Add(Shape::Line({inner[i], outer[i]}, Color::Rgb8(255, 246, 210, 150), r * 0.05f));
    d.Add(Shape::Polygon(inner).Fill(Color::Rgb8(255, 240, 170)));
    d.Add(Shape::Ellipse(c + Vec2{-r * 0.18f, -r * 0.2f}, {r * 0.16f, r * 0.08f})
              .Rotate(-30)
              .Fill(Color::Rgb8(255, 255, 255, 220)));
}

void AddAntimon(ArtDescription& d, Vec2 c, float r) {
    // The crystal's points are all multiples of r around c, so it keeps its shape at any size. For
    // c = (50, 50) and r = 42, top is (50, 8), left about (26.5, 37.4), lowL about (38.2, 92) and
    // mid about (50, 42.4).
    const Vec2 top = c + Vec2{0, -r}, left = c + Vec2{-r * 0.56f, -r * 0.3f},
               right = c + Vec2{r * 0.56f, -r * 0.3f}, lowL = c + Vec2{-r * 0.28f, r},
               lowR = c + Vec2{r * 0.28f, r}, mid = c + Vec2{0, -r * 0.18f};
    // The corners go round the outline in order; any other order would make the edges cross.
    d.Add(Shape::Polygon({top, right, lowR, lowL, left})
              .Fill(Paint::Linear(top, c + Vec2{0, r}, Color::Rgb8(214, 196, 255),
                                  Color::Rgb8(92, 62, 206)))
              .Stroke(Color::Rgb8(236, 228, 255), std::max(1.5f, r * 0.08f))
              .Glow(Color::Rgb8(160, 130, 255, 150), r * 0.12f));
    const Color facet = Color::Rgb8(246, 240, 255, 150);
    // Lines from mid to the five corners split the outline into facets. The upper left one is then
    // brightened, which sets the direction of the light.
    for (Vec2 p : {top, left, right, lowL, lowR}) d.Add(Shape::Line({mid, p}, facet, r * 0.05f));
    d.Add(Shape::Polygon({top, mid, left}).Fill(Color::Rgb8(255, 255, 255, 70)));
}

void AddRays(ArtDescription& d, Vec2 c, float r, Color tint) {
    // A soft glow under the wedges hides the hard point where they meet.
    d.Add(Shape::Circle(c, r * 0.8f)
              .Fill(Paint::Radial(c, r * 0.8f, WithAlpha(tint, 0.55f), WithAlpha(tint, 0))));
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 30;
        // Each wedge is 12 degrees wide, 6 to either side of its axis, and the axes are 30 apart,
        // leaving gaps of 18. The outer corners lie on the circle of radius r, where the gradient
        // has faded out, so the straight outer edge doesn't show.
        const Vec2 p1 = c + Rotate({0, -r}, a - 6), p2 = c + Rotate({0, -r}, a + 6);
        d.Add(Shape::Polygon({c, p1, p2})
                  .Fill(Paint::Radial(c, r, WithAlpha(tint, i % 2 ? 0.35f : 0.6f),
                                      WithAlpha(tint, 0))));
    }
}

// ---------------------------------------------------------------------------------------
// Backdrops

const Color kNightTop = Color::Rgb8(24, 28, 64);
const Color kNightMid = Color::Rgb8(34, 26, 74);
const Color kNightLow = Color::Rgb8(12, 14, 32);

// The height has to be the canvas height, so the colours sit at the same share of any backdrop:
// the middle tone comes at row 140.8 of 256 and at row 88 of 160.
Paint NightFill(float height) {
    return Paint::Linear({0, 0}, {0, height}, kNightTop, kNightLow).Stop(0.55f, kNightMid);
}

std::shared_ptr<Sprite> BuildScreenBackdrop() {
    ArtDescription d = Canvas("ui screen backdrop", 8, 256);
    // One pixel per unit is enough, since this is a smooth gradient with no edges in it. It
    // changes only from top to bottom, so a width of 8 can be stretched sideways without loss.
    d.scale = 1;
    d.Add(Shape::RoundedRect({4, 128}, {8, 256}, 0).Fill(NightFill(256)));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildShopBackdrop() {
    // The spotlight's height is given as a share of the backdrop: 160 * 0.23 puts y at 36.8, and
    // the beam, glow and stand below all hang on that value. Change at alone to move them
    // together.
    constexpr float kW = 90, kH = 160, at = 0.23f;
    ArtDescription d = Canvas("ui shop backdrop", static_cast<int>(kW), static_cast<int>(kH));
    const float y = kH * at;
    d.Add(Shape::RoundedRect({kW / 2, kH / 2}, {kW, kH}, 0).Fill(NightFill(kH)));
    // The beam widens from 12 units at the top edge to 48 at y + 8 and fades in from nothing, so
    // it has no visible source.
    d.Add(Shape::Polygon(
              {{kW / 2 - 6, 0}, {kW / 2 + 6, 0}, {kW / 2 + 24, y + 8}, {kW / 2 - 24, y + 8}})
              .Fill(Paint::Linear({0, 0}, {0, y + 8}, Color::Rgb8(170, 200, 255, 0),
                                  Color::Rgb8(170, 200, 255, 40))));
    d.Add(Shape::Circle({kW / 2, y}, 30)
              .Fill(Paint::Radial({kW / 2, y}, 30, Color::Rgb8(120, 150, 255, 90),
                                  Color::Rgb8(120, 150, 255, 0))));
    // The stand is added last and lies over the beam's foot: its centre is at 43.3 and it spans
    // 39.8 to 46.8, while the beam ends at 44.8.
    d.Add(Shape::Ellipse({kW / 2, y + 6.5f}, {15, 3.5f})
              .Fill(Paint::Radial({kW / 2, y + 6.5f}, 15, Color::Rgb8(190, 210, 255, 160),
                                  Color::Rgb8(80, 100, 200, 40)))
              .Stroke(Color::Rgb8(200, 220, 255, 160), 0.8f));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildSelectedFrame(int width, int height) {
    ArtDescription d = Canvas("ui selected frame", width, height);
    d.scale = 1;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Leaves a little more than half of the soft rim's 9 units between the outline and the edge of
    // the picture.
    const float inset = 5;
    // The same corner rule as the non-pill plates in ui_art.cpp, so a frame's corners follow those
    // of a panel of similar size.
    const float radius = std::min(36.0f, h / 4);
    const Vec2 c{w / 2, h / 2}, size{w - 2 * inset, h - 2 * inset};
    d.Add(Shape::RoundedRect(c, size, radius)
              .Fill(Paint::Linear({0, 0}, {0, h}, Color::Rgb8(255, 214, 74, 46),
                                  Color::Rgb8(255, 214, 74, 0))));
    // A soft wide rim under a sharp one reads as a glow round the card.
    d.Add(Shape::RoundedRect(c, size, radius).Stroke(Color::Rgb8(255, 200, 60, 80), 9));
    d.Add(Shape::RoundedRect(c, size, radius).Stroke(Color::Rgb8(255, 224, 120), 3.5f));
    return Finish(d);
}

// ---------------------------------------------------------------------------------------
// Menu buttons

std::shared_ptr<Sprite> BuildPlanets() {
    ArtDescription d = Canvas("ui planets button");
    Disc(d);
    // The ring, the planet and its band all use this centre, and the ring and band share the tilt
    // as well; that is what makes the band seem to run parallel to the ring.
    const Vec2 c{50, 52};
    const Vec2 ring{33, 9};
    const float turn = -18;
    const Color gold = Color::Rgb8(255, 214, 110);
    // The ring's far half behind the planet, its near half in front.
    d.Add(Shape::Line(EllipseArc(c, ring, turn, 180, 360, 24), gold, 4));
    // Covers the middle of the ring's far half, already drawn. The ring's long radius of 33
    // reaches well past the planet's 20, so its ends stay in sight.
    d.Add(Shape::Circle(c, 20)
              .Fill(Paint::Radial({43, 44}, 26, Color::Rgb8(140, 246, 226),
                                  Color::Rgb8(36, 120, 200)))
              .Stroke(Color::Rgb8(200, 250, 255), 2));
    d.Add(Shape::Line(EllipseArc(c, {16, 4}, turn, 0, 180, 12), Color::Rgb8(30, 90, 170, 120), 3));
    // Angles 0 to 180 are the lower half, which has to come after the planet to pass in front of
    // it. Both halves meet at the same two points, so the ring looks unbroken.
    d.Add(Shape::Line(EllipseArc(c, ring, turn, 0, 180, 24), gold, 4));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildLab() {
    ArtDescription d = Canvas("ui lab button");
    Disc(d);
    // The outline is used twice: first as a faint glass fill, and after the liquid as a stroke, so
    // the ink lies over the liquid's edges. Sharing the points keeps glass and rim aligned.
    const std::vector<Vec2> flask = {{43, 24}, {57, 24}, {57, 42}, {73, 70},
                                     {70, 77}, {30, 77}, {27, 70}, {43, 42}};
    d.Add(Shape::Polygon(flask).Fill(Color::Rgb8(255, 255, 255, 40)));
    // The liquid stays inside the glass: at y = 56 the flask's sides are at x = 35 and 65, and the
    // liquid starts at 38 and ends at 62. If the flask changes, these points need redrawing.
    d.Add(Shape::Polygon({{38, 56}, {62, 56}, {71, 71}, {68, 75}, {32, 75}, {29, 71}})
              .Fill(Paint::Linear({0, 56}, {0, 76}, kGreen, Color::Rgb8(40, 170, 140)))
              .Glow(Color::Rgb8(110, 240, 150, 140), 3));
    d.Add(Shape::Polygon(flask).Stroke(kInk, 4));
    d.Add(Shape::Line({{39, 24}, {61, 24}}, kInk, 5));
    d.Add(Shape::Circle({45, 66}, 3).Fill(Color::Rgb8(230, 255, 240)));
    d.Add(Shape::Circle({55, 61}, 2).Fill(Color::Rgb8(230, 255, 240)));
    // Two bubbles escape above the neck, the higher one smaller and fainter.
    d.Add(Shape::Circle({58, 34}, 3).Fill(WithAlpha(kGreen, 0.8f)));
    d.Add(Shape::Circle({64, 26}, 2).Fill(WithAlpha(kGreen, 0.6f)));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildShop() {
    ArtDescription d = Canvas("ui shop button");
    Disc(d);
    // The fins and the flame come before the hull, which hides their inner edges. The flame's top
    // is 12 wide at y = 70, inside the hull's 14 there.
    d.Add(Shape::Polygon({{42, 56}, {30, 70}, {30, 78}, {42, 70}}).Fill(kRed));
    d.Add(Shape::Polygon({{58, 56}, {70, 70}, {70, 78}, {58, 70}}).Fill(kRed));
    d.Add(Shape::Polygon({{44, 70}, {56, 70}, {53, 80}, {50, 86}, {47, 80}})
              .Fill(Color::Rgb8(255, 176, 64))
              .Glow(Color::Rgb8(255, 176, 64, 160), 3));
    // The gradient runs sideways across the hull's width, from x = 40 to 60, which makes the flat
    // polygon look round.
    d.Add(Shape::Polygon({{50, 14},
                          {57, 24},
                          {60, 38},
                          {60, 60},
                          {57, 70},
                          {43, 70},
                          {40, 60},
                          {40, 38},
                          {43, 24}})
              .Fill(Paint::Linear({40, 0}, {60, 0}, Color::White(), Color::Rgb8(176, 190, 226))));
    // The nose cap repeats the hull's tip and shoulder points, so reshaping the hull's top means
    // changing both lists.
    d.Add(Shape::Polygon({{50, 14}, {57, 24}, {58.5f, 29}, {41.5f, 29}, {43, 24}}).Fill(kRed));
    d.Add(
        Shape::Circle({50, 44}, 6)
            .Fill(Paint::Radial({48, 42}, 7, Color::Rgb8(190, 245, 255), Color::Rgb8(40, 130, 214)))
            .Stroke(Color::Rgb8(40, 52, 96), 2));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildDaily() {
    ArtDescription d = Canvas("ui daily button");
    Disc(d);
    d.Add(Shape::RoundedRect({50, 56}, {52, 46}, 7).Fill(kInk));
    d.Add(Shape::RoundedRect({50, 38}, {52, 12}, 5).Fill(kRed));
    // Squares off the header's lower corners. The header spans y 32 to 44 with corners of radius
    // 5, and this strip fills 40 to 44 at full width, giving a straight edge against the page.
    d.Add(Shape::RoundedRect({50, 42}, {52, 4}, 0).Fill(kRed));
    for (float x : {38.0f, 62.0f})
        d.Add(Shape::RoundedRect({x, 31}, {6, 14}, 3).Fill(Color::Rgb8(200, 210, 235)));
    AddStar(d, {50, 62}, 13);
    return Finish(d);
}

std::shared_ptr<Sprite> BuildBack() {
    ArtDescription d = Canvas("ui back");
    Disc(d);
    d.Add(Shape::Line({{56, 30}, {36, 50}, {56, 70}}, kInk, 9));
    // The shaft starts 3 units to the right of the arrow's tip at x = 36, so its thick end stays
    // within the head and doesn't blunt the point.
    d.Add(Shape::Line({{39, 50}, {69, 50}}, kInk, 9));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildList() {
    ArtDescription d = Canvas("ui list button");
    Disc(d);
    for (float y : {34.0f, 50.0f, 66.0f}) {
        d.Add(Shape::Circle({31, y}, 4.5f).Fill(kGold));
        d.Add(Shape::Line({{42, y}, {70, y}}, kInk, 6));
    }
    return Finish(d);
}

std::shared_ptr<Sprite> BuildTick() {
    ArtDescription d = Canvas("ui tick");
    d.Add(Shape::Line({{24, 52}, {42, 70}, {76, 30}}, kGreen, 12)
              .Glow(Color::Rgb8(110, 240, 150, 150), 3));
    return Finish(d);
}

// ---------------------------------------------------------------------------------------
// Currencies, upgrades, pips

std::shared_ptr<Sprite> BuildAurus() {
    ArtDescription d = Canvas("ui aurus");
    AddAurus(d, kMid, 40);
    return Finish(d);
}

std::shared_ptr<Sprite> BuildAntimon() {
    ArtDescription d = Canvas("ui antimon");
    AddAntimon(d, kMid, 42);
    return Finish(d);
}

// The tip is the topmost point and the arrow hangs below it. s scales the corners but not the
// outline or the glow. With tip = (76, 10) and s = 1 the head spans x 61 to 91 down to y = 27, and
// the foot ends at y = 44.
void AddUpArrow(ArtDescription& d, Vec2 tip, float s) {
    auto at = [&](float x, float y) { return tip + Vec2{x * s, y * s}; };
    d.Add(Shape::Polygon(
              {at(0, 0), at(15, 17), at(6, 17), at(6, 34), at(-6, 34), at(-6, 17), at(-15, 17)})
              .Fill(kGreen)
              .Stroke(Color::Rgb8(20, 80, 50), 2.5f)
              .Glow(Color::Rgb8(110, 240, 150, 150), 3));
}

std::shared_ptr<Sprite> BuildCoinUpgrade() {
    ArtDescription d = Canvas("ui coin upgrade");
    // The star sits low and to the left to make room for the arrow, which is drawn afterwards and
    // overlaps it at the upper right.
    AddStar(d, {42, 58}, 36);
    AddUpArrow(d, {76, 10}, 1);
    return Finish(d);
}

std::shared_ptr<Sprite> BuildXPUpgrade() {
    ArtDescription d = Canvas("ui xp upgrade");
    // The medal, its dark centre and the chevrons follow this point sideways, but the chevrons'
    // heights in the loop are absolute, so a vertical move has to change those too.
    const Vec2 c{44, 56};
    d.Add(Shape::Star(c, 12, 38, 31)
              .Fill(Paint::Radial({38, 46}, 42, Color::Rgb8(190, 246, 255),
                                  Color::Rgb8(40, 120, 230)))
              .Stroke(Color::Rgb8(214, 246, 255), 2.5f)
              .Glow(Color::Rgb8(110, 230, 255, 150), 4));
    d.Add(Shape::Circle(c, 22).Fill(kNightInk).Stroke(Color::Rgb8(110, 230, 255, 200), 2));
    // A rank's chevrons inside the medal.
    for (float y : {46.0f, 58.0f})
        d.Add(Shape::Line({{c.x - 12, y + 8}, {c.x, y}, {c.x + 12, y + 8}}, kCyan, 5));
    AddUpArrow(d, {78, 10}, 1);
    return Finish(d);
}

std::shared_ptr<Sprite> BuildPip(bool lit) {
    // Both states share the 60 x 24 canvas and the same pill, so swapping a slot for a lit pip
    // never shifts the row.
    ArtDescription d = Canvas(lit ? "ui pip lit" : "ui pip slot", 60, 24);
    if (lit) {
        d.Add(Shape::RoundedRect({30, 12}, {52, 16}, 8)
                  .Fill(Paint::Linear({0, 4}, {0, 20}, Color::Rgb8(190, 255, 210), kGreen))
                  .Glow(Color::Rgb8(110, 240, 150, 170), 3));
    } else {
        d.Add(Shape::RoundedRect({30, 12}, {52, 16}, 8)
                  .Fill(Color::Rgb8(10, 12, 30, 170))
                  .Stroke(Color::Rgb8(255, 255, 255, 60), 2));
    }
    return Finish(d);
}

// ---------------------------------------------------------------------------------------
// The materializer and its outcomes

std::shared_ptr<Sprite> BuildMaterializer() {
    ArtDescription d = Canvas("ui materializer", 160, 160);
    // The canvas here is 160 wide, so kMid would be wrong. Shapes are placed from this c, but the
    // ring's gradient ends, 4 and 156, are written out as 80 plus and minus 76.
    const Vec2 c{80, 80};
    d.Add(Shape::Ring(c, 76, 58)
              .Fill(Paint::Linear({0, 4}, {0, 156}, Color::Rgb8(150, 164, 214),
                                  Color::Rgb8(54, 62, 110)))
              .Glow(Color::Rgb8(150, 130, 255, 140), 4));
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 30;
        // Radius 67 is the middle of the ring, between 58 and 76, and turning each stud by its own
        // angle keeps it upright to the rim. Every third one is cyan, which puts four of them at
        // quarter turns.
        d.Add(Shape::RoundedRect(c + Rotate({0, -67}, a), {10, 14}, 3)
                  .Rotate(a)
                  .Fill(i % 3 == 0 ? kCyan : Color::Rgb8(214, 222, 255)));
    }
    // The dark well has the ring's inner radius of 58, so no gap is left between them.
    d.Add(Shape::Circle(c, 58).Fill(
        Paint::Radial(c, 58, Color::Rgb8(46, 34, 110), Color::Rgb8(14, 12, 40))));
    // Two full ellipses tilted by 30 degrees in opposite directions cross at the centre. The
    // glowing core is added after them and hides the crossing.
    d.Add(Shape::Line(EllipseArc(c, {44, 16}, -30, 0, 360, 48), WithAlpha(kCyan, 0.7f), 3));
    d.Add(Shape::Line(EllipseArc(c, {44, 16}, 30, 0, 360, 48), Color::Rgb8(200, 150, 255, 180), 3));
    d.Add(Shape::Circle(c, 24)
              .Fill(Paint::Radial(c, 26, Color::White(), Color::Rgb8(150, 120, 255))
                        .Stop(0.4f, Color::Rgb8(214, 200, 255)))
              .Glow(Color::Rgb8(190, 160, 255, 220), 8));
    for (float a : {40.0f, 160.0f, 280.0f})
        d.Add(Shape::Circle(c + Rotate({0, -44}, a), 4).Fill(kGoldLight).Glow(kGold, 3));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildFailed() {
    ArtDescription d = Canvas("ui failed");
    const Color puff = Color::Rgb8(150, 156, 184), puffLight = Color::Rgb8(196, 202, 226);
    // The first entry spells out the pair's type and the rest follow it. Later puffs cover earlier
    // ones, and each gradient is shifted by (-4, -5), so the whole cloud seems lit from the upper
    // left.
    for (auto [c, r] :
         {std::pair<Vec2, float>{{36, 58}, 17}, {{55, 46}, 22}, {{69, 61}, 15}, {{50, 66}, 16}})
        d.Add(Shape::Circle(c, r).Fill(Paint::Radial(c + Vec2{-4, -5}, r, puffLight, puff)));
    d.Add(Shape::Line({{40, 44}, {62, 66}}, Color::Rgb8(255, 98, 64), 7));
    d.Add(Shape::Line({{62, 44}, {40, 66}}, Color::Rgb8(255, 98, 64), 7));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildStarJackpot() {
    ArtDescription d = Canvas("ui star jackpot");
    // The order matters in the three jackpots: rays at the back, then the two small prizes, then
    // the large one overlapping both. Here the left star reaches to x = 46 while the middle one
    // begins at 22.
    AddRays(d, kMid, 50, kGold);
    AddStar(d, {28, 60}, 18);
    AddStar(d, {72, 60}, 18);
    AddStar(d, {50, 46}, 28);
    return Finish(d);
}

std::shared_ptr<Sprite> BuildAurusJackpot() {
    ArtDescription d = Canvas("ui aurus jackpot");
    AddRays(d, kMid, 50, Color::Rgb8(255, 170, 60));
    AddAurus(d, {30, 62}, 17);
    AddAurus(d, {70, 62}, 17);
    AddAurus(d, {50, 44}, 26);
    return Finish(d);
}

std::shared_ptr<Sprite> BuildAntimonJackpot() {
    ArtDescription d = Canvas("ui antimon jackpot");
    AddRays(d, kMid, 50, Color::Rgb8(170, 140, 255));
    AddAntimon(d, {30, 62}, 18);
    AddAntimon(d, {70, 62}, 18);
    AddAntimon(d, {50, 46}, 28);
    return Finish(d);
}

// Parts wear their ship's colour: teal, orange, violet.
std::shared_ptr<Sprite> BuildShipPart(int ktera) {
    static constexpr std::array<Color, 3> kColours = {
        Color::Rgb8(60, 220, 200), Color::Rgb8(255, 150, 60), Color::Rgb8(190, 120, 255)};
    // Nothing checks the range here: ktera has to be 1 to 3, because 0 would turn into a huge
    // index after the cast. ShipPart keeps to this by building just those three.
    const Color colour = kColours[static_cast<size_t>(ktera - 1)];
    ArtDescription d = Canvas("ui ship part " + std::to_string(ktera));
    d.Add(Shape::Star(kMid, 8, 42, 33)
              .Fill(Paint::Radial({42, 40}, 46, Color::Rgb8(250, 252, 255), colour))
              .Stroke(Color::Rgb8(255, 255, 255, 220), 2.5f)
              .Glow(WithAlpha(colour, 0.6f), 4));
    // The dark ring lies between radius 20 and 10, and the hole is tinted with the part's own
    // colour, which makes the cog look hollow.
    d.Add(Shape::Ring(kMid, 20, 10).Fill(kNightInk));
    d.Add(Shape::Circle(kMid, 10).Fill(WithAlpha(colour, 0.35f)));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildStars(int kolik) {
    ArtDescription d = Canvas("ui stars " + std::to_string(kolik));
    // One star for 1 or less, two for 2, three for anything above. The stars shrink as they
    // multiply, from 40 to at most 32 and then 30, so the group still fits the canvas.
    if (kolik <= 1) {
        AddStar(d, {50, 53}, 40);
    } else if (kolik == 2) {
        AddStar(d, {34, 60}, 28);
        AddStar(d, {64, 44}, 32);
    } else {
        AddStar(d, {26, 64}, 22);
        AddStar(d, {74, 64}, 22);
        AddStar(d, {50, 40}, 30);
    }
    return Finish(d);
}

// Shared accepts only functions without parameters, so this and the next one fix BuildPip's flag
// and give each state a builder of its own.
std::shared_ptr<Sprite> BuildPipLit() {
    return BuildPip(true);
}
std::shared_ptr<Sprite> BuildPipSlot() {
    return BuildPip(false);
}

std::shared_ptr<Sprite> BuildRays() {
    ArtDescription d = Canvas("ui rays");
    AddRays(d, kMid, 50, Color::White());
    return Finish(d);
}

// One look per builder, made on first use and shared.
template <std::shared_ptr<Sprite> (*Build)()>
std::shared_ptr<Sprite> Shared() {
    // Each builder passed as a template argument gets its own instance of this function and so its
    // own static. Two public functions naming the same builder would therefore return the same
    // sprite.
    static const std::shared_ptr<Sprite> sprite = Build();
    return sprite;
}

}  // namespace

std::shared_ptr<Sprite> PlanetsButton() {
    return Shared<BuildPlanets>();
}
std::shared_ptr<Sprite> LabButton() {
    return Shared<BuildLab>();
}
std::shared_ptr<Sprite> ShopButton() {
    return Shared<BuildShop>();
}
std::shared_ptr<Sprite> DailyButton() {
    return Shared<BuildDaily>();
}
std::shared_ptr<Sprite> Back() {
    return Shared<BuildBack>();
}
std::shared_ptr<Sprite> ListButton() {
    return Shared<BuildList>();
}
std::shared_ptr<Sprite> Tick() {
    return Shared<BuildTick>();
}
std::shared_ptr<Sprite> Aurus() {
    return Shared<BuildAurus>();
}
std::shared_ptr<Sprite> Antimon() {
    return Shared<BuildAntimon>();
}
std::shared_ptr<Sprite> CoinUpgrade() {
    return Shared<BuildCoinUpgrade>();
}
std::shared_ptr<Sprite> XPUpgrade() {
    return Shared<BuildXPUpgrade>();
}
std::shared_ptr<Sprite> PipLit() {
    return Shared<BuildPipLit>();
}
std::shared_ptr<Sprite> PipSlot() {
    return Shared<BuildPipSlot>();
}
std::shared_ptr<Sprite> Materializer() {
    return Shared<BuildMaterializer>();
}
std::shared_ptr<Sprite> Failed() {
    return Shared<BuildFailed>();
}
std::shared_ptr<Sprite> StarJackpot() {
    return Shared<BuildStarJackpot>();
}
std::shared_ptr<Sprite> AurusJackpot() {
    return Shared<BuildAurusJackpot>();
}
std::shared_ptr<Sprite> AntimonJackpot() {
    return Shared<BuildAntimonJackpot>();
}
std::shared_ptr<Sprite> Rays() {
    return Shared<BuildRays>();
}

std::shared_ptr<Sprite> ScreenBackdrop() {
    return Shared<BuildScreenBackdrop>();
}

std::shared_ptr<Sprite> ShopBackdrop() {
    return Shared<BuildShopBackdrop>();
}

std::shared_ptr<Sprite> SelectedFrame(int width, int height) {
    // Two card sizes use it; the lock keeps a build from any thread safe.
    static std::mutex mutex;
    static std::map<std::pair<int, int>, std::shared_ptr<Sprite>> frames;
    // Taken before the lookup and held through the build, so two threads asking for the same size
    // end up with one frame. Entries are never dropped, so a size keeps the same object for the
    // life of the process.
    std::lock_guard lock(mutex);
    // Sizes are clamped before they become the key, without a log entry: widths of 1300 and 2000
    // both use the frame for 1280. The lower limit of 16 leaves 6 units inside the 5-unit insets,
    // so the inner size can't turn negative.
    const std::pair key{std::clamp(width, 16, 1280), std::clamp(height, 16, 1280)};
    if (auto it = frames.find(key); it != frames.end()) return it->second;
    return frames.emplace(key, BuildSelectedFrame(key.first, key.second)).first->second;
}

std::shared_ptr<Sprite> ShipPart(int ktera) {
    // The first call builds all three parts, whichever was asked for.
    static const std::array<std::shared_ptr<Sprite>, 3> looks = {BuildShipPart(1), BuildShipPart(2),
                                                                 BuildShipPart(3)};
    // Out-of-range numbers land on the nearest part: 0 gives the first and 7 the third. The clamp
    // has to happen on the int, before the cast to an unsigned index.
    return looks[static_cast<size_t>(std::clamp(ktera, 1, 3) - 1)];
}

std::shared_ptr<Sprite> Stars(int kolik) {
    static const std::array<std::shared_ptr<Sprite>, 3> looks = {BuildStars(1), BuildStars(2),
                                                                 BuildStars(3)};
    // Clamped in the same way, so a count of 5 shows the picture with three stars and 0 the one
    // with a single star.
    return looks[static_cast<size_t>(std::clamp(kolik, 1, 3) - 1)];
}

}  // namespace kes::ui_art
