/*
 * Draws the rank insignia, menu buttons, medals and effect pictures of player progress from plain
 * shapes. A builder opens a description, stacks shapes on it back to front, and passes it to one
 * shared finishing step that makes the sprite. Small helpers hold what several pictures have in
 * common: the button disc, the chevron, the star and the metal gradients. The public functions
 * keep finished sprites in function-local statics, so drawing happens at the first request and
 * callers share the result.
 */
#include "content/art/progress_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/palette.h"
#include "platform/render/art.h"

namespace kes::progress_art {
namespace {

// The same canvas as the interface's icons: 100 x 100, rasterised at twice that.
constexpr int kSide = 100;
constexpr float kScale = 2;
constexpr Vec2 kMid{50, 50};

using namespace palette::icon;  // the shared disc, rim, ink, gold and cyan
const Color kGoldLight = Color::Rgb8(255, 246, 190);
const Color kGoldDeep = Color::Rgb8(206, 120, 16);

struct Metal {
    Color light, dark, edge;
};
const Metal kBronze{Color::Rgb8(246, 178, 110), Color::Rgb8(168, 92, 40), Color::Rgb8(96, 48, 20)};
const Metal kSilver{Color::Rgb8(248, 250, 255), Color::Rgb8(150, 164, 196),
                    Color::Rgb8(70, 80, 120)};
const Metal kGoldMetal{kGoldLight, kGold, Color::Rgb8(150, 80, 10)};

ArtDescription Icon(std::string name) {
    ArtDescription d;
    d.name = std::move(name);
    d.width = kSide;
    d.height = kSide;
    d.scale = kScale;
    return d;
}

std::shared_ptr<Sprite> Finish(const ArtDescription& d) {
    return MakeSprite(d, 100);
}

// Top and bottom are canvas heights and not fractions, so a caller passes its own shape's extent
// to get the whole range from light to dark: a star of radius 24 at y = 36 runs from 12 to 60.
Paint Shine(const Metal& m, float top, float bottom) {
    return Paint::Linear({0, top}, {0, bottom}, m.light, m.dark);
}

// The round face of the menu's buttons, as the settings' switches have it.
void Disc(ArtDescription& d) {
    // The gradient's centre lies up and left of the disc's, so the light seems to come from there.
    // The 3-wide rim around radius 46 stays inside the canvas, which ends 50 from the middle.
    d.Add(Shape::Circle(kMid, 46)
              .Fill(Paint::Radial({42, 38}, 56, kDisc, kDiscEdge))
              .Stroke(kRim, 3));
}

// A chevron pointing up whose tip is at y.
void Chevron(ArtDescription& d, float y, const Metal& m) {
    // Two slopes 12 thick fall 22 from the tip, so the shape covers y to y + 34. Chevrons stacked
    // 22 apart, as at 22 and 44, overlap in height but still leave 10 clear between them.
    d.Add(Shape::Polygon(
              {{18, y + 22}, {50, y}, {82, y + 22}, {82, y + 34}, {50, y + 12}, {18, y + 34}})
              .Fill(Shine(m, y, y + 34))
              .Stroke(m.edge, 2.5f));
}

void StarAt(ArtDescription& d, Vec2 c, float r, const Metal& m) {
    d.Add(Shape::Star(c, 5, r, r * 0.45f).Fill(Shine(m, c.y - r, c.y + r)).Stroke(m.edge, 2.5f));
}

std::shared_ptr<Sprite> BuildRank(int index) {
    ArtDescription d = Icon("rank " + std::to_string(index));
    // Chevron groups are centred on the canvas: two cover 22 to 78 and three cover 12 to 88. Index
    // 6 has no case of its own and takes the default, as would any rank added after it.
    switch (index) {
        case 0:
            Chevron(d, 34, kBronze);
            break;
        case 1:
            Chevron(d, 22, kBronze);
            Chevron(d, 44, kBronze);
            break;
        case 2:
            Chevron(d, 12, kSilver);
            Chevron(d, 33, kSilver);
            Chevron(d, 54, kSilver);
            break;
        case 3:
            StarAt(d, {50, 36}, 24, kSilver);
            Chevron(d, 58, kSilver);
            break;
        case 4:
            StarAt(d, {30, 42}, 19, kGoldMetal);
            StarAt(d, {70, 42}, 19, kGoldMetal);
            Chevron(d, 60, kGoldMetal);
            break;
        case 5:
            StarAt(d, {50, 26}, 18, kGoldMetal);
            StarAt(d, {26, 52}, 16, kGoldMetal);
            StarAt(d, {74, 52}, 16, kGoldMetal);
            Chevron(d, 64, kGoldMetal);
            break;
        default: {
            // Wings spread from a radiant star.
            for (float side : {-1.0f, 1.0f}) {
                // The points describe the left wing. With side = -1 the x of 8 stays 50 - 42 = 8,
                // and with side = 1 it becomes 50 + 42 = 92, its mirror image.
                std::vector<Vec2> wing;
                for (Vec2 p : {Vec2{8, 30}, Vec2{24, 34}, Vec2{40, 46}, Vec2{40, 62}, Vec2{26, 56},
                               Vec2{14, 46}})
                    wing.push_back({50 + side * (50 - p.x), p.y});
                d.Add(Shape::Polygon(wing).Fill(Shine(kSilver, 30, 62)).Stroke(kSilver.edge, 2));
            }
            // Goes on after the wings to cover their inner ends at x = 40 and 60.
            d.Add(Shape::Star({50, 46}, 5, 26, 12)
                      .Fill(Paint::Radial({46, 40}, 28, kGoldLight, kGold))
                      .Stroke(kGoldMetal.edge, 2.5f)
                      .Glow(Color::Rgb8(255, 220, 120, 200), 6));
            d.Add(Shape::Circle({50, 48}, 6).Fill(kCyan).Glow(Color::Rgb8(110, 230, 255, 220), 4));
            Chevron(d, 66, kGoldMetal);
            break;
        }
    }
    return Finish(d);
}

std::shared_ptr<Sprite> BuildRankPlate() {
    ArtDescription d = Icon("rank plate");
    d.Add(Shape::Circle(kMid, 47)
              .Fill(Paint::Radial({44, 36}, 60, Color::Rgb8(64, 76, 150), Color::Rgb8(20, 22, 52)))
              .Stroke(Color::Rgb8(170, 190, 255, 220), 3));
    d.Add(Shape::Ring(kMid, 41, 39).Fill(Color::Rgb8(255, 255, 255, 40)));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildTrophy() {
    ArtDescription d = Icon("ui trophy");
    Disc(d);
    const Paint gold = Paint::Linear({0, 24}, {0, 66}, kGoldLight, kGold);
    d.Add(Shape::Ring({30, 40}, 11, 6).Fill(kGold));
    d.Add(Shape::Ring({70, 40}, 11, 6).Fill(kGold));
    d.Add(Shape::Polygon({{30, 24}, {70, 24}, {68, 42}, {60, 56}, {50, 60}, {40, 56}, {32, 42}})
              .Fill(gold)
              .Stroke(kGoldDeep, 2));
    // Positions are centres: the stem covers 60 to 72, meeting the cup's foot at 60 and running 1
    // into the base, which starts at 71. Moving one part opens a gap unless the others follow.
    d.Add(Shape::RoundedRect({50, 66}, {8, 12}, 2).Fill(kGold));
    d.Add(Shape::RoundedRect({50, 75}, {30, 8}, 3).Fill(gold).Stroke(kGoldDeep, 2));
    d.Add(Shape::Star({50, 39}, 5, 8, 3.5f).Fill(Color::Rgb8(255, 255, 255, 230)));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildPodium() {
    ArtDescription d = Icon("ui podium");
    Disc(d);
    const Color sides[] = {Color::Rgb8(150, 210, 255), kGold, Color::Rgb8(246, 170, 110)};
    const float heights[] = {20, 30, 14};
    for (int i = 0; i < 3; ++i) {
        // The steps' feet share y = 74, so the centre depends on the height: 20 tall gives 64,
        // covering 54 to 74. At 20 apart and 19 wide they keep a gap of 1.
        const float x = 30 + 20 * static_cast<float>(i), h = heights[i];
        d.Add(Shape::RoundedRect({x, 74 - h / 2}, {19, h}, 2).Fill(sides[i]));
    }
    d.Add(Shape::Line({{18, 74}, {82, 74}}, kInk, 3));
    d.Add(Shape::Star({50, 30}, 5, 10, 4.5f).Fill(kGoldLight));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildGamePad() {
    ArtDescription d = Icon("ui game pad");
    const Color body = Color::Rgb8(52, 26, 34);
    d.Add(Shape::RoundedRect({50, 52}, {84, 46}, 22).Fill(body));
    d.Add(Shape::RoundedRect({30, 52}, {22, 7}, 2).Fill(kInk));
    d.Add(Shape::RoundedRect({30, 52}, {7, 22}, 2).Fill(kInk));
    d.Add(Shape::Circle({66, 46}, 5).Fill(Color::Rgb8(255, 214, 74)));
    d.Add(Shape::Circle({76, 56}, 5).Fill(Color::Rgb8(110, 230, 255)));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildMedal(bool unlocked) {
    ArtDescription d = Icon(unlocked ? "medal unlocked" : "medal locked");
    const Color ribbonA = unlocked ? Color::Rgb8(236, 62, 74) : Color::Rgb8(70, 74, 110);
    const Color ribbonB = unlocked ? Color::Rgb8(58, 110, 230) : Color::Rgb8(56, 60, 92);
    // The ribbons cross and go on first, since their ends at 44 to 48 must disappear under the
    // medal, whose top is at 62 - 30 = 32. The second is the first mirrored about x = 50.
    d.Add(Shape::Polygon({{30, 6}, {46, 6}, {58, 44}, {44, 48}}).Fill(ribbonA));
    d.Add(Shape::Polygon({{70, 6}, {54, 6}, {42, 44}, {56, 48}}).Fill(ribbonB));
    if (unlocked) {
        d.Add(Shape::Circle({50, 62}, 30)
                  .Fill(Paint::Radial({42, 52}, 36, kGoldLight, kGold))
                  .Stroke(kGoldDeep, 3)
                  .Glow(Color::Rgb8(255, 210, 90, 160), 4));
        d.Add(Shape::Line({{36, 62}, {46, 72}, {66, 50}}, Color::Rgb8(120, 60, 10), 7));
    } else {
        d.Add(Shape::Circle({50, 62}, 30)
                  .Fill(Paint::Radial({42, 52}, 36, Color::Rgb8(96, 104, 150),
                                      Color::Rgb8(44, 48, 84)))
                  .Stroke(Color::Rgb8(120, 126, 170), 3));
        // The lock's body covers 59 to 77 and hides the lower part of this ring, leaving an arch
        // as the shackle.
        d.Add(Shape::Ring({50, 56}, 9, 5).Fill(Color::Rgb8(190, 196, 226)));
        d.Add(Shape::RoundedRect({50, 68}, {24, 18}, 3).Fill(Color::Rgb8(190, 196, 226)));
    }
    return Finish(d);
}

std::shared_ptr<Sprite> BuildBoardIcon(Board board) {
    ArtDescription d = Icon("board icon");
    Disc(d);
    switch (board) {
        case Board::Score:
            d.Add(Shape::Line({{34, 80}, {34, 20}}, kInk, 5));
            d.Add(Shape::Polygon({{36, 20}, {74, 28}, {36, 46}}).Fill(Color::Rgb8(255, 98, 64)));
            d.Add(Shape::Star({58, 66}, 5, 13, 6).Fill(kGoldLight));
            break;
        case Board::Level: {
            Chevron(d, 24, kSilver);
            Chevron(d, 46, kSilver);
            break;
        }
        case Board::Planets:
            d.Add(Shape::Circle(kMid, 20).Fill(Paint::Radial(
                {44, 42}, 26, Color::Rgb8(140, 240, 200), Color::Rgb8(40, 140, 180))));
            d.Add(Shape::Ellipse(kMid, {34, 9}).Rotate(-20).Stroke(Color::Rgb8(255, 214, 74), 4));
            break;
    }
    return Finish(d);
}

std::shared_ptr<Sprite> BuildBarFill() {
    ArtDescription d;
    d.name = "experience bar";
    d.width = 8;
    d.height = 32;
    // Colours change only downward and the corners are square, so the pixel columns are alike and
    // widening the bar cannot distort it. The shine added next needs the full width for the same
    // reason.
    d.Add(Shape::RoundedRect({4, 16}, {8, 32}, 0)
              .Fill(Paint::Linear({0, 0}, {0, 32}, Color::Rgb8(170, 248, 255),
                                  Color::Rgb8(40, 150, 255))
                        .Stop(0.45f, Color::Rgb8(96, 214, 255))));
    d.Add(Shape::RoundedRect({4, 7}, {8, 4}, 0).Fill(Color::Rgb8(255, 255, 255, 110)));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildSpark() {
    ArtDescription d;
    d.name = "spark";
    d.width = 32;
    d.height = 32;
    // The gradient's radius equals the circle's, so the spark fades to nothing exactly at its edge
    // and shows no outline.
    Paint glow = Paint::Radial({16, 16}, 16, Color::White(), Color::Rgb8(255, 255, 255, 0));
    glow.Stop(0.3f, Color::Rgb8(255, 255, 255, 220));
    d.Add(Shape::Circle({16, 16}, 16).Fill(std::move(glow)));
    return Finish(d);
}

std::shared_ptr<Sprite> BuildLevelUpGlow() {
    ArtDescription d = Icon("level up glow");
    // Hollow in the middle, so the insignia it surrounds stays clear.
    Paint halo =
        Paint::Radial(kMid, 50, Color::Rgb8(255, 230, 140, 0), Color::Rgb8(255, 200, 80, 0));
    // Opacity is zero at the middle and at the outer edge and peaks at 0.62 * 50 = 31, just
    // outside the ring's inner radius of 30.
    halo.Stop(0.62f, Color::Rgb8(255, 236, 160, 210));
    d.Add(Shape::Ring(kMid, 50, 30).Fill(std::move(halo)));
    for (int i = 0; i < 12; ++i) {
        // Twelve rays 30 degrees apart make the full turn. Each is laid out pointing up and then
        // turned about the middle; the tip at 49 stays within the canvas half of 50.
        const float a = static_cast<float>(i) * 30;
        const Vec2 tip = kMid + Rotate({0, -49}, a);
        const Vec2 l = kMid + Rotate({-5, -33}, a), r = kMid + Rotate({5, -33}, a);
        d.Add(Shape::Polygon({l, tip, r}).Fill(Color::Rgb8(255, 240, 180, 150)));
    }
    return Finish(d);
}

}  // namespace

std::shared_ptr<Sprite> Rank(int index) {
    static const std::array<std::shared_ptr<Sprite>, kRanks> looks = [] {
        std::array<std::shared_ptr<Sprite>, kRanks> all;
        for (int i = 0; i < kRanks; ++i) all[static_cast<size_t>(i)] = BuildRank(i);
        return all;
    }();
    // Clamped and not wrapped, so a rank past the end shows the highest insignia: 9 gives 6, and
    // -2 gives 0.
    return looks[static_cast<size_t>(std::clamp(index, 0, kRanks - 1))];
}

std::shared_ptr<Sprite> RankPlate() {
    static const std::shared_ptr<Sprite> sprite = BuildRankPlate();
    return sprite;
}

std::shared_ptr<Sprite> Trophy() {
    static const std::shared_ptr<Sprite> sprite = BuildTrophy();
    return sprite;
}

std::shared_ptr<Sprite> Podium() {
    static const std::shared_ptr<Sprite> sprite = BuildPodium();
    return sprite;
}

std::shared_ptr<Sprite> GamePad() {
    static const std::shared_ptr<Sprite> sprite = BuildGamePad();
    return sprite;
}

std::shared_ptr<Sprite> Medal(bool unlocked) {
    // Both looks are made at the first request for either one, in the order the index expects:
    // locked, then unlocked.
    static const std::shared_ptr<Sprite> looks[2] = {BuildMedal(false), BuildMedal(true)};
    return looks[unlocked ? 1 : 0];
}

std::shared_ptr<Sprite> BoardIcon(Board board) {
    // The enum's value is the index, so this table must list the boards in the order Board
    // declares them and grow with it.
    static const std::shared_ptr<Sprite> looks[3] = {
        BuildBoardIcon(Board::Score), BuildBoardIcon(Board::Level), BuildBoardIcon(Board::Planets)};
    return looks[static_cast<int>(board)];
}

std::shared_ptr<Sprite> BarFill() {
    static const std::shared_ptr<Sprite> sprite = BuildBarFill();
    return sprite;
}

std::shared_ptr<Sprite> Spark() {
    static const std::shared_ptr<Sprite> sprite = BuildSpark();
    return sprite;
}

std::shared_ptr<Sprite> LevelUpGlow() {
    static const std::shared_ptr<Sprite> sprite = BuildLevelUpGlow();
    return sprite;
}

}  // namespace kes::progress_art
