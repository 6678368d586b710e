/*
 * Supplies the seven planet sprites with their names and burst colours, and draws the two layers
 * of the planet dialog's corner mark. The sprites are prepared together on the first request and
 * kept: a drawing function stacks shapes back to front in an ArtDescription, which then becomes a
 * sprite. Lookups share one wrapping rule, so an index gives a matching sprite, name and colour.
 * The corner mark is rebuilt at each call, and its template and shading line up only when both are
 * asked for at the same side.
 */
#include "content/art/planet_art.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/art/game_art.h"
#include "platform/render/art.h"

namespace kes::art {
namespace {

// The position is the look index, and the drawing functions below take their own slot by number,
// so reordering means changing those as well. A missing name would still compile and leave an
// empty one.
constexpr std::array<std::string_view, kPlanetArtCount> kNames = {
    "planeta", "planeta2", "planeta3", "planeta4", "planeta5", "planeta6", "planeta7"};

// The remainder of a negative number is zero or negative in C++, so it is lifted by one full
// count: 9 gives 2, and -1 gives -1 + 7 = 6. The result is in 0 to 6 and can index the tables
// directly.
int Wrap(int look) {
    const int m = look % kPlanetArtCount;
    return m < 0 ? m + kPlanetArtCount : m;
}

int Side() {
    return static_cast<int>(std::lround(1.6f * kPixelsPerUnit));
}

// Darkens a disc toward its lower right edge, so flat colours read as a lit sphere.
Shape Shade(Vec2 c, float r) {
    // The gradient starts up and left of the centre and stays clear to 0.55 * 1.3 = 0.715 radii
    // from there. The upper left rim is about 0.58 radii away and keeps its colour, while the
    // lower right rim is about 1.42 away, past the gradient's end. Add this after the surface
    // details, or they stay flat on a shaded ball.
    return Shape::Circle(c, r).Fill(Paint::Radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.3f,
                                                  Color::Clear(), Color::Rgb8(24, 10, 40, 180))
                                        .Stop(0.55f, Color::Clear()));
}

// A lit sphere from its light and dark colours, with a soft halo of `glow`.
Shape Sphere(Vec2 c, float r, Color light, Color mid, Color dark, Color glow) {
    return Shape::Circle(c, r)
        .Fill(
            Paint::Radial({c.x - r * 0.3f, c.y - r * 0.35f}, r * 1.4f, light, dark).Stop(0.5f, mid))
        .Glow(glow, 12);
}

// Points given in planet radii around the centre, as canvas points.
std::vector<Vec2> Around(Vec2 c, float r, std::initializer_list<Vec2> pts) {
    // Offsets are scaled by the radius and y grows downward, so a negative y is toward the top. On
    // a 160-pixel side Ocean has a radius of 64 around (80, 80), and its first land point (-0.7,
    // -0.3) becomes (35.2, 60.8).
    std::vector<Vec2> v;
    for (Vec2 p : pts) v.push_back({c.x + p.x * r, c.y + p.y * r});
    return v;
}

ArtDescription Canvas(std::string_view name, int side) {
    ArtDescription d;
    d.name = std::string(name);
    d.width = side;
    d.height = side;
    return d;
}

// Blue seas with green land and white cloud streaks.
ArtDescription Ocean(int side) {
    const Vec2 c{side / 2.0f, side / 2.0f};
    const float r = side * 0.4f;
    ArtDescription d = Canvas(kNames[3], side);
    d.Add(Sphere(c, r, Color::Rgb8(120, 200, 255), Color::Rgb8(36, 120, 214),
                 Color::Rgb8(14, 44, 120), Color::Rgb8(150, 210, 255, 120)));
    const Color land = Color::Rgb8(84, 190, 96);
    d.Add(Shape::Polygon(Around(c, r,
                                {{-0.7f, -0.3f},
                                 {-0.35f, -0.6f},
                                 {0.05f, -0.45f},
                                 {0.0f, -0.1f},
                                 {-0.3f, 0.1f},
                                 {-0.65f, 0.05f}}))
              .Fill(land));
    d.Add(Shape::Polygon(
              Around(c, r,
                     {{0.2f, 0.15f}, {0.6f, 0.05f}, {0.7f, 0.4f}, {0.4f, 0.65f}, {0.15f, 0.45f}}))
              .Fill(land));
    const Color cloud = Color::Rgb8(255, 255, 255, 200);
    d.Add(Shape::Line(Around(c, r, {{-0.6f, 0.35f}, {-0.2f, 0.42f}, {0.1f, 0.33f}}), cloud, 6));
    d.Add(Shape::Line(Around(c, r, {{0.1f, -0.55f}, {0.45f, -0.45f}, {0.6f, -0.25f}}), cloud, 5));
    d.Add(Shade(c, r));
    return d;
}

// A dark crust split by glowing rivers of lava.
ArtDescription Lava(int side) {
    const Vec2 c{side / 2.0f, side / 2.0f};
    const float r = side * 0.38f;
    ArtDescription d = Canvas(kNames[4], side);
    d.Add(Sphere(c, r, Color::Rgb8(96, 64, 70), Color::Rgb8(54, 34, 44), Color::Rgb8(22, 12, 20),
                 Color::Rgb8(255, 110, 40, 150)));
    const Color lava = Color::Rgb8(255, 120, 30), hot = Color::Rgb8(255, 220, 110);
    // The whole river network is drawn wide in orange, then again narrow in yellow. Finishing one
    // river at a time would let the wide stroke of a branch cut across the bright core it springs
    // from. The branches start on points of the main river, such as (-0.3, -0.05), so move both
    // together.
    for (float w : {9.0f, 3.5f}) {
        const Color ink = w > 5 ? lava : hot;
        d.Add(Shape::Line(
            Around(c, r,
                   {{-0.75f, -0.2f}, {-0.3f, -0.05f}, {0.1f, -0.3f}, {0.5f, -0.1f}, {0.8f, 0.1f}}),
            ink, w));
        d.Add(Shape::Line(Around(c, r, {{-0.3f, -0.05f}, {-0.4f, 0.45f}, {-0.1f, 0.75f}}), ink, w));
        d.Add(Shape::Line(Around(c, r, {{0.1f, -0.3f}, {0.25f, -0.7f}}), ink, w));
        d.Add(Shape::Line(Around(c, r, {{0.5f, -0.1f}, {0.35f, 0.45f}, {0.55f, 0.6f}}), ink, w));
    }
    d.Add(Shade(c, r));
    return d;
}

// A violet giant with swirling bands and a great pale storm.
ArtDescription Storm(int side) {
    const Vec2 c{side / 2.0f, side / 2.0f};
    const float r = side * 0.42f;
    ArtDescription d = Canvas(kNames[5], side);
    // Both ends have the same x, so the colours run straight down in bands. On a 100-pixel side
    // the disc spans 8 to 92, and the stop at 0.38 lies near y = 40.
    Paint bands = Paint::Linear({0, c.y - r}, {0, c.y + r}, Color::Rgb8(230, 190, 255),
                                Color::Rgb8(70, 30, 120));
    bands.Stop(0.2f, Color::Rgb8(160, 90, 220))
        .Stop(0.38f, Color::Rgb8(220, 170, 250))
        .Stop(0.55f, Color::Rgb8(120, 60, 190))
        .Stop(0.72f, Color::Rgb8(190, 130, 240));
    d.Add(Shape::Circle(c, r).Fill(bands).Glow(Color::Rgb8(210, 160, 255, 120), 12));
    d.Add(Shape::Ellipse({c.x + r * 0.25f, c.y + r * 0.25f}, {r * 0.32f, r * 0.18f})
              .Rotate(-8)
              .Fill(Color::Rgb8(255, 236, 250))
              .Stroke(Color::Rgb8(150, 70, 200), 4));
    d.Add(Shape::Ellipse({c.x + r * 0.25f, c.y + r * 0.25f}, {r * 0.14f, r * 0.07f})
              .Rotate(-8)
              .Fill(Color::Rgb8(200, 120, 240)));
    d.Add(Shade(c, r));
    return d;
}

// A small acid-green world with two moons.
ArtDescription Toxic(int side) {
    const Vec2 c{side * 0.46f, side * 0.54f};
    const float r = side * 0.32f;
    ArtDescription d = Canvas(kNames[6], side);
    d.Add(Sphere(c, r, Color::Rgb8(230, 255, 120), Color::Rgb8(150, 214, 30),
                 Color::Rgb8(50, 96, 10), Color::Rgb8(200, 255, 90, 130)));
    const Color pit = Color::Rgb8(90, 140, 20, 190);
    for (Vec2 p : Around(c, r, {{-0.35f, -0.3f}, {0.3f, 0.2f}, {-0.1f, 0.45f}}))
        d.Add(Shape::Circle(p, r * 0.16f).Fill(pit));
    d.Add(Shade(c, r));
    d.Add(Sphere({side * 0.84f, side * 0.2f}, side * 0.08f, Color::Rgb8(240, 240, 250),
                 Color::Rgb8(170, 170, 190), Color::Rgb8(80, 80, 100),
                 Color::Rgb8(255, 255, 255, 90)));
    d.Add(Sphere({side * 0.14f, side * 0.86f}, side * 0.05f, Color::Rgb8(255, 220, 200),
                 Color::Rgb8(200, 150, 130), Color::Rgb8(100, 70, 60),
                 Color::Rgb8(255, 230, 210, 90)));
    return d;
}

// The corner mark's shapes, in fractions of its side: a planet and its tilted ring.
struct Glyph {
    Vec2 c;
    float r;
    Vec2 ring;  // the ring's radii, along its middle line
    float ringWidth;
    float tilt = -18;
    explicit Glyph(int side)
        : c{side / 2.0f, side * 0.52f},
          r{side * 0.27f},
          ring{side * 0.45f, side * 0.13f},
          ringWidth{side * 0.075f} {}
};

// Points along the ring's middle line from one angle to another (degrees, clockwise on the
// canvas, 0 to 180 the near half), turned by its tilt.
std::vector<Vec2> RingArc(const Glyph& g, float from, float to) {
    // Both ends are included, giving 41 points; a half turn moves 4.5 degrees a step and a full
    // one 9, its last point meeting the first.
    constexpr int kSteps = 40;
    std::vector<Vec2> pts;
    for (int i = 0; i <= kSteps; ++i) {
        const float a = (from + (to - from) * static_cast<float>(i) / kSteps) * kDegToRad;
        pts.push_back(g.c + Rotate({g.ring.x * std::cos(a), g.ring.y * std::sin(a)}, g.tilt));
    }
    return pts;
}

// One half of the ring over the red: a dark edge each side, and a pale light between.
void RingHalf(ArtDescription& d, const Glyph& g, float from, float to) {
    // The pale stroke lies on the dark one and is 5 pixels narrower, leaving 2.5 dark at each
    // side, and a thin line marks the middle. The side must be above about 27 pixels, where
    // ringWidth is 2, for the pale stroke to have any width.
    d.Add(Shape::Line(RingArc(g, from, to), Color::Rgb8(70, 6, 22, 230), g.ringWidth + 3));
    d.Add(Shape::Line(RingArc(g, from, to), Color::Rgb8(255, 214, 200, 120), g.ringWidth - 2));
    d.Add(Shape::Line(RingArc(g, from, to), Color::Rgb8(120, 10, 30, 110), 1.5f));
}

// The world's first three planets under their list names, then the four drawn here.
std::shared_ptr<Sprite> Build(int look) {
    if (look < kPlanetLookCount) {
        const std::shared_ptr<Sprite> base = PlanetLook(look);
        return std::make_shared<Sprite>(base->GetPicture(), base->Rect(), base->Pivot(),
                                        base->PixelsPerUnit(), std::string(kNames[look]));
    }
    const int side = Side();
    // The last branch takes whatever is left, so an eighth look would come out as Toxic until it
    // gets a branch here.
    ArtDescription d = look == 3   ? Ocean(side)
                       : look == 4 ? Lava(side)
                       : look == 5 ? Storm(side)
                                   : Toxic(side);
    return MakeSprite(d, kPixelsPerUnit);
}

}  // namespace

std::shared_ptr<Picture> PlanetGlyphTemplate(int side) {
    const Glyph g(side);
    ArtDescription d = Canvas("planet glyph", side);
    const Color black = Color::Rgb8(0, 0, 0);
    d.Add(Shape::Line(RingArc(g, 0, 360), black, g.ringWidth));
    d.Add(Shape::Circle(g.c, g.r).Fill(black));
    // Whole pixels only: the recolouring takes a pixel that is opaque black and nothing else.
    std::shared_ptr<Picture> p = Rasterize(d);
    // Smoothed edge pixels are decided at half opacity: 0.6 becomes solid black and 0.4 becomes
    // clear.
    for (int y = 0; y < p->Height(); ++y)
        for (int x = 0; x < p->Width(); ++x)
            p->SetPixel(x, y, p->GetPixel(x, y).a >= 0.5f ? black : Color::Clear());
    return p;
}

std::shared_ptr<Sprite> PlanetGlyphShade(int side) {
    const Glyph g(side);
    ArtDescription d = Canvas("planet glyph shade", side);
    RingHalf(d, g, 180, 360);
    // Lit from the upper left, dark toward the lower right, as the planet looks are.
    d.Add(Shape::Circle(g.c, g.r).Fill(Paint::Radial({g.c.x - g.r * 0.35f, g.c.y - g.r * 0.4f},
                                                     g.r * 1.45f, Color::Rgb8(255, 236, 220, 190),
                                                     Color::Rgb8(40, 0, 16, 200))
                                           .Stop(0.3f, Color::Rgb8(255, 150, 130, 40))
                                           .Stop(0.62f, Color::Clear())));
    const Color band = Color::Rgb8(90, 0, 24, 70);
    for (float dy : {-0.35f, 0.15f, 0.55f}) {
        // A circle's half width at height dy is sqrt(1 - dy * dy) radii, and the 0.92 stops the
        // band short of the rim. At 0.55 that is 0.835 * 0.92, about 0.77 radii. The middle point
        // is 3 pixels higher than the ends, which bends the band over the sphere.
        const float half = g.r * std::sqrt(1 - dy * dy) * 0.92f;
        d.Add(Shape::Line({{g.c.x - half, g.c.y + dy * g.r + 2},
                           {g.c.x, g.c.y + dy * g.r - 1},
                           {g.c.x + half, g.c.y + dy * g.r + 2}},
                          band, g.r * 0.14f));
    }
    d.Add(Shape::Circle(g.c, g.r).Stroke(Color::Rgb8(70, 6, 22, 220), 2.5f));
    // Comes last so that it passes over the bands and the rim.
    RingHalf(d, g, 0, 180);
    return MakeSprite(d, kPixelsPerUnit);
}

std::shared_ptr<Sprite> PlanetArt(int look) {
    // The language runs this once, even if several threads ask first, so the first call pays for
    // all seven looks and later ones copy a pointer. Callers share the sprite objects.
    static const std::array<std::shared_ptr<Sprite>, kPlanetArtCount> looks = [] {
        std::array<std::shared_ptr<Sprite>, kPlanetArtCount> all;
        for (int i = 0; i < kPlanetArtCount; ++i) all[static_cast<size_t>(i)] = Build(i);
        return all;
    }();
    return looks[static_cast<size_t>(Wrap(look))];
}

// The view points at a string literal and stays valid for the whole run.
std::string_view PlanetArtName(int look) {
    return kNames[static_cast<size_t>(Wrap(look))];
}

Color PlanetArtColor(int look) {
    static const std::array<Color, kPlanetArtCount> colours = {
        Color::Rgb8(240, 176, 120), Color::Rgb8(246, 214, 170), Color::Rgb8(170, 230, 255),
        Color::Rgb8(110, 200, 255), Color::Rgb8(255, 140, 50),  Color::Rgb8(210, 150, 255),
        Color::Rgb8(190, 255, 80)};
    return colours[static_cast<size_t>(Wrap(look))];
}

}  // namespace kes::art
