#include "content/art/ui_art.h"

#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/art/palette.h"
#include "platform/core/log.h"
#include "platform/render/art.h"

namespace kes::ui_art {
namespace {

// Icons are described on a 100 x 100 canvas and rasterised at twice that: the largest icon
// widget is about 160 units, and a 2560-pixel-tall phone shows a unit as two pixels.
constexpr int kIconSide = 100;
constexpr float kIconScale = 2;
// The centre of the icon canvas; plates work out their own centre from their size.
constexpr Vec2 kMid{50, 50};

using namespace palette::icon;  // the shared disc, rim, ink, gold and cyan
// An off switch's symbol: dark enough to differ from the on symbol at 3:1 for every eye, light
// enough to stay readable on its disc.
const Color kInkOff = Color::Rgb8(110, 116, 148);
const Color kDarkInk = Color::Rgb8(52, 26, 34);
const Color kRimOff = Color::Rgb8(120, 124, 156, 150);
const Color kStrike = Color::Rgb8(255, 98, 64);
// The strike of an off switch: light enough to stand at 3:1 on the disc for every eye.
const Color kSwitchStrike = Color::Rgb8(255, 130, 90);
const Color kGoldLight = Color::Rgb8(255, 250, 214);
const Color kSteel = Color::Rgb8(60, 70, 110);

// At scale 2 the 100 x 100 canvas becomes 200 x 200 pixels. Shape coordinates stay in canvas units
// whatever the scale is.
ArtDescription Icon(std::string name) {
    ArtDescription d;
    d.name = std::move(name);
    d.width = kIconSide;
    d.height = kIconSide;
    d.scale = kIconScale;
    return d;
}

std::shared_ptr<Sprite> Finish(const ArtDescription& d) {
    return MakeSprite(d, 100);
}

// Points of a circular arc, angles in degrees clockwise on the canvas from the +x axis.
std::vector<Vec2> Arc(Vec2 c, float r, float from, float to, int steps) {
    std::vector<Vec2> pts;
    // Both ends are included, so steps segments give steps + 1 points, and steps has to be at
    // least 1 because it divides. Arc({50, 50}, 11, -50, 50, 12) gives 13 points from about (57.1,
    // 41.6) through (61, 50) to (57.1, 58.4), a curve that bulges to the right.
    for (int i = 0; i <= steps; ++i) {
        const float a =
            (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * kDegToRad;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

// The round button face every switch shares; an off switch dims its rim. The face itself stays,
// so what tells off from on is the symbol's lightness and the strike, not a tint of the whole.
void Disc(ArtDescription& d, bool on) {
    d.Add(Shape::Circle(kMid, 46)
              .Fill(Paint::Radial({42, 38}, 56, kDisc, kDiscEdge))
              .Stroke(on ? kRim : kRimOff, 3));
}

// The strike of an off switch, cut out of the symbol by a band of the disc's colour so the two
// never blur together.
void Strike(ArtDescription& d) {
    d.Add(Shape::Line({{27, 73}, {73, 27}}, kDisc, 14));
    d.Add(Shape::Line({{27, 73}, {73, 27}}, kSwitchStrike, 7));
}

std::shared_ptr<Sprite> BuildGear() {
    ArtDescription d = Icon("ui gear");
    Disc(d, true);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45;
        // The same angle places the tooth and turns it, so its 16-unit side always points
        // outwards. A tooth reaches from 17 to 33 units from the centre; the ring added afterwards
        // covers up to 24, which leaves 9 units of tooth showing.
        const Vec2 at = kMid + Rotate({0, -25}, a);
        d.Add(Shape::RoundedRect(at, {13, 16}, 3).Rotate(a).Fill(kInk));
    }
    // Outer radius 24, inner radius 9: the hole lets the disc show through as the gear's hub.
    d.Add(Shape::Ring(kMid, 24, 9).Fill(kInk));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildSound(bool on) {
    ArtDescription d = Icon(on ? "ui sound on" : "ui sound off");
    Disc(d, on);
    const Color ink = on ? kInk : kInkOff;
    // A stroke in the fill's own colour thickens the speaker and softens its corners without extra
    // points.
    d.Add(Shape::Polygon({{24, 41}, {36, 41}, {50, 28}, {50, 72}, {36, 59}, {24, 59}})
              .Fill(ink)
              .Stroke(ink, 4));
    // Both waves are centred on the speaker's mouth at x = 50 and span 50 degrees to either side
    // of straight right, so they read as one sound spreading. The outer one has more steps because
    // it is longer.
    Shape near = Shape::Line(Arc({50, 50}, 11, -50, 50, 12), ink, 5);
    Shape far = Shape::Line(Arc({50, 50}, 21, -50, 50, 16), ink, 5);
    d.Add(std::move(near));
    d.Add(std::move(far));
    // The strike goes on last, since its dark band has to cover the finished symbol.
    if (!on) Strike(d);
    return Finish(d);
}

std::shared_ptr<Sprite> BuildVibration(bool on) {
    ArtDescription d = Icon(on ? "ui vibration on" : "ui vibration off");
    Disc(d, on);
    const Color ink = on ? kInk : kInkOff;
    // The body is stroked but not filled, so the disc shows through as the phone's screen.
    d.Add(Shape::RoundedRect(kMid, {28, 48}, 7).Stroke(ink, 5));
    d.Add(Shape::Circle({50, 66}, 3).Fill(ink));
    // The two zigzags mirror each other about x = 50: 24 pairs with 76 and 18 with 82. Move a
    // point on one side and its partner has to move too.
    d.Add(Shape::Line({{24, 36}, {18, 43}, {24, 50}, {18, 57}, {24, 64}}, ink, 4));
    d.Add(Shape::Line({{76, 36}, {82, 43}, {76, 50}, {82, 57}, {76, 64}}, ink, 4));
    if (!on) Strike(d);
    return Finish(d);
}

std::shared_ptr<Sprite> BuildMusic(bool on) {
    ArtDescription d = Icon(on ? "ui music on" : "ui music off");
    Disc(d, on);
    const Color ink = on ? kInk : kInkOff;
    // The beam joins the tops of two equal notes. The right note is the left one moved by (28,
    // -6): stem 41 to 69 and head (34, 68) to (62, 62), so shift both parts of a note together.
    d.Add(Shape::Polygon({{41, 33}, {69, 26}, {69, 36}, {41, 43}}).Fill(ink).Stroke(ink, 2));
    d.Add(Shape::Line({{41, 36}, {41, 67}}, ink, 5));
    d.Add(Shape::Line({{69, 30}, {69, 61}}, ink, 5));
    d.Add(Shape::Ellipse({34, 68}, {9, 7}).Rotate(-20).Fill(ink));
    d.Add(Shape::Ellipse({62, 62}, {9, 7}).Rotate(-20).Fill(ink));
    if (!on) Strike(d);
    return Finish(d);
}

// Reduced motion: a slow, low wave settling into a still line.
std::shared_ptr<Sprite> BuildCalmMotion(bool on) {
    ArtDescription d = Icon(on ? "ui calm motion on" : "ui calm motion off");
    Disc(d, on);
    const Color ink = on ? kInk : kInkOff;
    std::vector<Vec2> wave;
    for (int i = 0; i <= 16; ++i) {
        const float x = 24 + 52 * static_cast<float>(i) / 16;
        wave.push_back({x, 40 - 8 * std::sin((x - 24) / 52 * 2 * 3.14159265f)});
    }
    d.Add(Shape::Line(wave, ink, 5));
    d.Add(Shape::Line({{24, 62}, {76, 62}}, ink, 5));
    if (!on) Strike(d);
    return Finish(d);
}

// The mirrored layout: a control's corner moved across the middle, to the other hand.
std::shared_ptr<Sprite> BuildMirror(bool on) {
    ArtDescription d = Icon(on ? "ui mirror on" : "ui mirror off");
    Disc(d, on);
    const Color ink = on ? kInk : kInkOff;
    for (float y = 24; y < 78; y += 12) d.Add(Shape::Line({{50, y}, {50, y + 6}}, ink, 4));
    d.Add(Shape::Polygon({{42, 36}, {42, 64}, {22, 50}}).Fill(ink).Stroke(ink, 3));
    d.Add(Shape::Polygon({{58, 36}, {58, 64}, {78, 50}}).Stroke(ink, 4));
    if (!on) Strike(d);
    return Finish(d);
}

std::shared_ptr<Sprite> BuildStar() {
    ArtDescription d = Icon("ui star");
    const Vec2 c{50, 53};  // a star's weight sits high; this centres it to the eye
    // Radii 44 and 20 are the tips and the notches. The fill runs from pale gold at (44, 42)
    // through a warmer yellow at 45 percent of 46, about 21 units out, to kGold at the end.
    d.Add(Shape::Star(c, 5, 44, 20)
              .Fill(Paint::Radial({44, 42}, 46, kGoldLight, kGold)
                        .Stop(0.45f, Color::Rgb8(255, 226, 96)))
              .Stroke(Color::Rgb8(255, 150, 20), 3));
    d.Add(Shape::Ellipse({40, 38}, {6, 3}).Rotate(-30).Fill(Color::Rgb8(255, 255, 255, 200)));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildRobot() {
    ArtDescription d = Icon("ui robot");
    const Color shell = Color::Rgb8(236, 240, 255);
    const Color shellDark = Color::Rgb8(166, 178, 220);
    // The antenna and the side pieces come before the head, so the head hides their inner ends.
    // The side piece at x = 16 reaches to 20.5 while the head starts at 18, so no gap opens
    // between them.
    d.Add(Shape::Line({{50, 24}, {50, 12}}, kSteel, 4));
    d.Add(Shape::Circle({50, 10}, 5).Fill(kCyan).Glow(Color::Rgb8(110, 230, 255, 180), 4));
    d.Add(Shape::RoundedRect({16, 46}, {9, 22}, 3).Fill(shellDark).Stroke(kSteel, 2));
    d.Add(Shape::RoundedRect({84, 46}, {9, 22}, 3).Fill(shellDark).Stroke(kSteel, 2));
    // Gradient points are canvas coordinates, not relative to the shape: 76 and 96 are this body's
    // own top and bottom, 86 plus and minus 10. If a part moves, its gradient has to move with it.
    d.Add(Shape::RoundedRect({50, 86}, {44, 20}, 8)
              .Fill(Paint::Linear({0, 76}, {0, 96}, shell, shellDark))
              .Stroke(kSteel, 3));
    d.Add(Shape::RoundedRect({50, 47}, {64, 50}, 14)
              .Fill(Paint::Linear({0, 22}, {0, 72}, shell, shellDark))
              .Stroke(kSteel, 3));
    d.Add(Shape::RoundedRect({50, 47}, {46, 28}, 10).Fill(Color::Rgb8(30, 36, 72)));
    for (float x : {40.0f, 60.0f})
        d.Add(Shape::Circle({x, 47}, 6).Fill(kCyan).Glow(Color::Rgb8(110, 230, 255, 200), 3));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildVideo() {
    ArtDescription d = Icon("ui video");
    d.Add(Shape::RoundedRect({42, 52}, {56, 42}, 10).Fill(kInk));
    // The lens starts at x = 70, exactly where the 56-wide body ends, and its stroke overlaps the
    // seam.
    d.Add(Shape::Polygon({{70, 45}, {90, 32}, {90, 72}, {70, 59}}).Fill(kInk).Stroke(kInk, 4));
    d.Add(Shape::Circle({28, 43}, 5).Fill(kStrike));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildPlay() {
    ArtDescription d = Icon("ui play");
    // The triangle's box runs from 34 to 80, but the mean of its corners is x = 49.3, so its
    // weight sits in the middle of the canvas. The thick stroke in the same ink rounds the
    // corners.
    d.Add(Shape::Polygon({{34, 22}, {80, 50}, {34, 78}}).Fill(kDarkInk).Stroke(kDarkInk, 10));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildClose() {
    ArtDescription d = Icon("ui close");
    Disc(d, true);
    d.Add(Shape::Line({{34, 34}, {66, 66}}, kInk, 8));
    d.Add(Shape::Line({{66, 34}, {34, 66}}, kInk, 8));
    return Finish(d);
}

// The hand is drawn twice: every part in the outline colour and grown by the outline's width,
// then every part in white, so the outline follows the silhouette and not each finger's seam.
std::shared_ptr<Sprite> BuildHand() {
    ArtDescription d = Icon("ui hand");
    // The parts overlap on purpose: the index finger ends at y = 66, well inside the palm that
    // begins at 52, so the white pass shows one unbroken hand.
    std::vector<Shape> parts;
    parts.push_back(Shape::RoundedRect({56, 72}, {46, 40}, 15));     // palm
    parts.push_back(Shape::RoundedRect({43, 40}, {16, 52}, 8));      // index finger
    parts.push_back(Shape::RoundedRect({58, 56}, {14, 22}, 7));      // middle
    parts.push_back(Shape::RoundedRect({70, 58}, {13, 20}, 6.5f));   // ring
    parts.push_back(Shape::RoundedRect({80, 63}, {11, 18}, 5.5f));   // little
    parts.push_back(Shape::Ellipse({32, 70}, {8, 15}).Rotate(-40));  // thumb
    const Color outline = Color::Rgb8(28, 30, 64, 230);
    // Each s is a copy, so the outline's stroke never reaches parts and the white pass starts from
    // plain shapes. The loops can't be merged, because a later finger's outline would then be
    // painted over white already laid down.
    for (Shape s : parts) d.Add(std::move(s.Fill(outline).Stroke(outline, 7)));
    for (Shape s : parts) d.Add(std::move(s.Fill(Color::White())));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildTapRing() {
    ArtDescription d = Icon("ui tap ring");
    // The faint inner disc stops at 36, one unit short of the ring's inner edge at 37, so the two
    // translucent edges don't overlap.
    d.Add(Shape::Circle(kMid, 36).Fill(Color::Rgb8(255, 255, 255, 50)));
    d.Add(Shape::Ring(kMid, 44, 37).Fill(Color::White()).Glow(Color::Rgb8(255, 255, 255, 150), 4));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildGift() {
    ArtDescription d = Icon("ui gift");
    const Color red = Color::Rgb8(236, 62, 74), redDark = Color::Rgb8(160, 28, 56);
    d.Add(Shape::RoundedRect({50, 66}, {64, 46}, 6)
              .Fill(Paint::Linear({0, 43}, {0, 89}, red, redDark))
              .Stroke(Color::Rgb8(255, 214, 200), 2));
    // The lid spans y 32 to 48 and overlaps the box, which starts at 43. The ribbon has to follow
    // both, because it runs from the lid down to the box's foot at 89.
    d.Add(Shape::RoundedRect({50, 40}, {76, 16}, 5)
              .Fill(Color::Rgb8(255, 96, 104))
              .Stroke(Color::Rgb8(255, 214, 200), 2));
    d.Add(Shape::RoundedRect({50, 65}, {12, 48}, 2).Fill(kGold));
    // The bow's loops mirror each other about x = 50 with opposite turns, and the knot comes last
    // to hide where they meet.
    d.Add(Shape::Ellipse({39, 26}, {12, 7})
              .Rotate(25)
              .Fill(kGold)
              .Stroke(Color::Rgb8(200, 120, 10), 2));
    d.Add(Shape::Ellipse({61, 26}, {12, 7})
              .Rotate(-25)
              .Fill(kGold)
              .Stroke(Color::Rgb8(200, 120, 10), 2));
    d.Add(Shape::Circle({50, 30}, 6).Fill(kGoldLight));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildWarp() {
    ArtDescription d = Icon("ui warp");
    const float alphas[] = {1.0f, 0.7f, 0.4f};
    // Each chevron's feet lie level with the next one's tip: tips at y 24, 46 and 68, feet at 46,
    // 68 and 90. They fade from top to bottom, which gives the stack its upward pull.
    for (int i = 0; i < 3; ++i) {
        const float y = 24 + 22 * static_cast<float>(i);
        d.Add(Shape::Line({{26, y + 22}, {50, y}, {74, y + 22}}, WithAlpha(kCyan, alphas[i]), 9)
                  .Glow(Color::Rgb8(110, 230, 255, 120), 3));
    }
    return Finish(d);
}

std::shared_ptr<Sprite> BuildEmp() {
    ArtDescription d = Icon("ui emp");
    const Color violet = Color::Rgb8(150, 130, 255);
    d.Add(Shape::Ring(kMid, 45, 38).Fill(violet).Glow(Color::Rgb8(150, 130, 255, 150), 3));
    // The bolt goes over the ring and stays within its inner radius of 38, so neither hides the
    // other.
    d.Add(Shape::Polygon({{57, 16}, {30, 56}, {47, 56}, {41, 86}, {70, 42}, {53, 42}, {61, 16}})
              .Fill(Color::Rgb8(255, 242, 150))
              .Stroke(Color::Rgb8(120, 90, 255), 2));
    return Finish(d);
}

// ---------------------------------------------------------------------------------------
// Plates

struct PlateStyle {
    // StyleOf fills these fields by position, so their order is part of the contract; the two
    // neighbouring bools could be swapped without any complaint from the compiler. top and bottom
    // are the ends of a vertical gradient.
    Color top, bottom, rim;
    float rimWidth;
    bool pill;
    bool sheen;
};

PlateStyle StyleOf(Plate look) {
    switch (look) {
        case Plate::Panel:
            return {Color::Rgb8(36, 42, 88),
                    Color::Rgb8(20, 22, 52),
                    Color::Rgb8(140, 160, 255, 150),
                    3,
                    false,
                    false};
        case Plate::Primary:
            return {Color::Rgb8(255, 226, 112),
                    Color::Rgb8(255, 150, 48),
                    Color::Rgb8(255, 246, 214),
                    3,
                    true,
                    true};
        // Deep enough under its sheen for light captions to read at 4.5:1.
        case Plate::Secondary:
            return {Color::Rgb8(34, 96, 196),
                    Color::Rgb8(26, 58, 156),
                    Color::Rgb8(214, 240, 255),
                    3,
                    true,
                    true};
        case Plate::Neutral:
            return {Color::Rgb8(255, 255, 255, 56),
                    Color::Rgb8(255, 255, 255, 28),
                    Color::Rgb8(255, 255, 255, 180),
                    3,
                    true,
                    false};
        // Likewise (its badges carry small counts).
        case Plate::Danger:
            return {Color::Rgb8(176, 36, 40),
                    Color::Rgb8(140, 16, 32),
                    Color::Rgb8(255, 222, 212),
                    3,
                    true,
                    true};
        case Plate::Chip:
            return {Color::Rgb8(14, 16, 34, 150),
                    Color::Rgb8(14, 16, 34, 150),
                    Color::Rgb8(255, 255, 255, 46),
                    2,
                    true,
                    false};
        case Plate::Banner:
            return {Color::Rgb8(124, 66, 214, 240),
                    Color::Rgb8(72, 38, 160, 240),
                    Color::Rgb8(255, 214, 74),
                    4,
                    false,
                    false};
    }
    return StyleOf(Plate::Panel);
}

// Expects sides already clamped by MakePlate; at most 1280 x 1280, their product stays far inside
// an int. A 400 x 500 plate is exactly 200000 square units and still gets double resolution, while
// anything larger is drawn at one pixel per unit.
std::shared_ptr<Sprite> BuildPlate(Plate look, int width, int height) {
    const PlateStyle s = StyleOf(look);
    ArtDescription d;
    d.name = "ui plate";
    d.width = width;
    d.height = height;
    // Buttons are small enough to keep sharp; a panel's soft edge costs nothing to the eye.
    d.scale = width * height <= 200000 ? 2.0f : 1.0f;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Vec2 c{w / 2, h / 2};
    const Paint fill = Paint::Linear({0, 0}, {0, h}, s.top, s.bottom);
    // The banner fills its whole rectangle with square corners and gets a rim along the top and
    // bottom but none at the sides, so its ends can meet the edges of the screen.
    if (look == Plate::Banner) {
        d.Add(Shape::RoundedRect(c, {w, h}, 0).Fill(fill));
        d.Add(Shape::Line({{0, 3}, {w, 3}}, s.rim, s.rimWidth));
        d.Add(Shape::Line({{0, h - 3}, {w, h - 3}}, s.rim, s.rimWidth));
        return Finish(d);
    }
    // Pulling the shape in by a full rim width on each side keeps the stroke inside the picture,
    // where it would otherwise be cut off.
    const float inset = s.rimWidth;
    // A pill's radius is half its inner height, which makes the ends true half circles. A Primary
    // plate of 300 x 100 gets (100 - 6) / 2 = 47. Other plates use a quarter of the height, up to
    // 36: 25 for a height of 100, 36 for 400.
    const float radius = s.pill ? (h - 2 * inset) / 2 : std::min(36.0f, h / 4);
    d.Add(Shape::RoundedRect(c, {w - 2 * inset, h - 2 * inset}, radius)
              .Fill(fill)
              .Stroke(s.rim, s.rimWidth));
    if (s.sheen) {
        // Light from above: a soft band over the upper half that fades out before the middle.
        const float top = inset + 4, sh = h * 0.42f;
        // The band spans just the straight stretch between the round ends. On that 300 x 100 pill
        // it is 206 wide and runs from y = 7 to 49.
        d.Add(Shape::RoundedRect({c.x, top + sh / 2}, {w - 2 * radius, sh}, sh / 2)
                  .Fill(Paint::Linear({0, top}, {0, top + sh}, Color::Rgb8(255, 255, 255, 70),
                                      Color::Rgb8(255, 255, 255, 0))));
    }
    return Finish(d);
}

std::shared_ptr<Sprite> BuildMenuShade() {
    ArtDescription d;
    d.name = "ui menu shade";
    // Nothing changes from left to right, so 8 units of width are enough to stretch. The cut parts
    // below count in rows of this 256-row picture, so a new height or scale here has to be carried
    // over to their rectangles and to the share constants in the header.
    d.width = 8;
    d.height = 256;
    const Color night = Color::Rgb8(14, 16, 34, 220);
    const Color clear = WithAlpha(night, 0);
    Paint p = Paint::Linear({0, 0}, {0, 256}, night, Color::Rgb8(14, 16, 34, 200));
    // Alpha falls from 220 at the top to 60 at row 97 and 0 at row 118, stays there to row 169,
    // then climbs to 90 at row 189 and 200 at the bottom. The clear stops keep the night's RGB, so
    // the fade never shifts in hue.
    p.Stop(0.38f, Color::Rgb8(14, 16, 34, 60)).Stop(0.46f, clear).Stop(0.66f, clear);
    p.Stop(0.74f, Color::Rgb8(14, 16, 34, 90));
    d.Add(Shape::RoundedRect({4, 128}, {8, 256}, 0).Fill(std::move(p)));
    return Finish(d);
}

int ClampedSide(const char* what, int v) {
    // Both limits are allowed values. Anything outside is logged on each call, even when the plate
    // it leads to is already cached.
    if (v >= 8 && v <= 1280) return v;
    const int safe = v < 8 ? 8 : 1280;
    LogWarning("ui art: plate ", what, " ", v, " is outside [8, 1280]; using ", safe);
    return safe;
}

}  // namespace

std::shared_ptr<Sprite> Gear() {
    // The static holds a reference for the rest of the process, so callers may drop theirs freely.
    // Everyone shares one object, and a change made through one pointer would show everywhere.
    static const std::shared_ptr<Sprite> sprite = BuildGear();
    return sprite;
}

std::shared_ptr<Sprite> Sound(bool on) {
    // The first call builds both looks, whichever was asked for, so flipping the switch later
    // never waits for rasterising. Index 0 is off and 1 is on.
    static const std::shared_ptr<Sprite> looks[2] = {BuildSound(false), BuildSound(true)};
    return looks[on ? 1 : 0];
}

std::shared_ptr<Sprite> Vibration(bool on) {
    static const std::shared_ptr<Sprite> looks[2] = {BuildVibration(false), BuildVibration(true)};
    return looks[on ? 1 : 0];
}

std::shared_ptr<Sprite> Music(bool on) {
    static const std::shared_ptr<Sprite> looks[2] = {BuildMusic(false), BuildMusic(true)};
    return looks[on ? 1 : 0];
}

std::shared_ptr<Sprite> CalmMotion(bool on) {
    static const std::shared_ptr<Sprite> looks[2] = {BuildCalmMotion(false), BuildCalmMotion(true)};
    return looks[on ? 1 : 0];
}

std::shared_ptr<Sprite> Mirror(bool on) {
    static const std::shared_ptr<Sprite> looks[2] = {BuildMirror(false), BuildMirror(true)};
    return looks[on ? 1 : 0];
}

std::shared_ptr<Sprite> Star() {
    static const std::shared_ptr<Sprite> sprite = BuildStar();
    return sprite;
}

std::shared_ptr<Sprite> Robot() {
    static const std::shared_ptr<Sprite> sprite = BuildRobot();
    return sprite;
}

std::shared_ptr<Sprite> Video() {
    static const std::shared_ptr<Sprite> sprite = BuildVideo();
    return sprite;
}

std::shared_ptr<Sprite> Play() {
    static const std::shared_ptr<Sprite> sprite = BuildPlay();
    return sprite;
}

std::shared_ptr<Sprite> Close() {
    static const std::shared_ptr<Sprite> sprite = BuildClose();
    return sprite;
}

std::shared_ptr<Sprite> Hand() {
    static const std::shared_ptr<Sprite> sprite = BuildHand();
    return sprite;
}

std::shared_ptr<Sprite> TapRing() {
    static const std::shared_ptr<Sprite> sprite = BuildTapRing();
    return sprite;
}

std::shared_ptr<Sprite> Gift() {
    static const std::shared_ptr<Sprite> sprite = BuildGift();
    return sprite;
}

std::shared_ptr<Sprite> Warp() {
    static const std::shared_ptr<Sprite> sprite = BuildWarp();
    return sprite;
}

std::shared_ptr<Sprite> Emp() {
    static const std::shared_ptr<Sprite> sprite = BuildEmp();
    return sprite;
}

std::shared_ptr<Sprite> MakePlate(Plate look, int width, int height) {
    // Clamping comes before the key is made, so widths of 2000 and 3000 share the single entry for
    // 1280.
    width = ClampedSide("width", width);
    height = ClampedSide("height", height);
    // The screens use a dozen plates; the bound only keeps a caller inventing sizes from
    // growing memory without end (sprites still in use live on through their owners).
    static constexpr size_t kMaxPlates = 64;
    static std::mutex mutex;
    static std::map<std::tuple<Plate, int, int>, std::shared_ptr<Sprite>> plates;
    // The lock is held through the build as well. Two threads asking for the same new plate
    // therefore get one object, at the price of other plate requests waiting meanwhile.
    std::lock_guard lock(mutex);
    const auto key = std::make_tuple(look, width, height);
    if (auto it = plates.find(key); it != plates.end()) return it->second;
    // The 65th distinct plate empties the map and becomes its first new entry. A look asked for
    // again after that is a new object, even if an older copy is still on screen.
    if (plates.size() >= kMaxPlates) plates.clear();
    return plates.emplace(key, BuildPlate(look, width, height)).first->second;
}

std::shared_ptr<Sprite> MenuShade() {
    static const std::shared_ptr<Sprite> sprite = BuildMenuShade();
    return sprite;
}

// Rows 118 to 167 of the 256 are fully clear (between the stops at 0.46 and 0.66); the bottom
// part keeps one clear row above it, so filtering at its edge reads what the whole one would.
std::shared_ptr<Sprite> MenuShadeTop() {
    // Asks MenuShade for its sprite, so the shade is built first if need be and the picture is
    // shared, not drawn twice. The 118 rows match kMenuShadeTopShare and have to change along with
    // it.
    static const std::shared_ptr<Sprite> sprite =
        std::make_shared<Sprite>(MenuShade()->GetPicture(), RectI{0, 0, 8, 118}, Vec2{0.5f, 0.5f},
                                 100.0f, "ui menu shade top");
    return sprite;
}

std::shared_ptr<Sprite> MenuShadeBottom() {
    // 168 + 88 = 256, so the cut ends exactly at the picture's last row. Its 88 rows match
    // kMenuShadeBottomShare.
    static const std::shared_ptr<Sprite> sprite =
        std::make_shared<Sprite>(MenuShade()->GetPicture(), RectI{0, 168, 8, 88}, Vec2{0.5f, 0.5f},
                                 100.0f, "ui menu shade bottom");
    return sprite;
}

}  // namespace kes::ui_art
