/*
 * Draws two settings icons in code and shares one sprite of each. A Build function starts from
 * OnDisc's background, adds its symbol on top and turns the whole into a sprite; the public
 * function keeps the result in a static, so it is built on the first call and the same sprite is
 * returned from then on.
 */
#include "content/art/consent_art.h"

#include <string>
#include <utility>

#include "content/art/palette.h"
#include "platform/render/art.h"

namespace kes::ui_art {
namespace {

using namespace palette::icon;
constexpr Vec2 kMid{50, 50};

// The same disc the settings switches sit on (ui_art's icons are 100 x 100, drawn at twice).
ArtDescription OnDisc(std::string name) {
    ArtDescription d;
    d.name = std::move(name);
    d.width = 100;
    d.height = 100;
    d.scale = 2;
    d.Add(Shape::Circle(kMid, 46)
              .Fill(Paint::Radial({42, 38}, 56, kDisc, kDiscEdge))
              .Stroke(kRim, 3));
    return d;
}

std::shared_ptr<Sprite> BuildPrivacy() {
    ArtDescription d = OnDisc("ui privacy");
    d.Add(Shape::Polygon({{50, 20}, {74, 29}, {72, 54}, {50, 80}, {28, 54}, {26, 29}})
              .Fill(kInk)
              .Stroke(kInk, 4));
    // Drawn in the disc's colour, so the tick looks cut out of the shield.
    d.Add(Shape::Line({{38, 50}, {47, 59}, {63, 41}}, kDisc, 7));
    return MakeSprite(d, 100);
}

std::shared_ptr<Sprite> BuildDeleteData() {
    ArtDescription d = OnDisc("ui delete data");
    d.Add(Shape::RoundedRect({50, 30}, {44, 7}, 3).Fill(kInk));
    d.Add(Shape::RoundedRect({50, 24}, {16, 8}, 3).Stroke(kInk, 4));
    d.Add(Shape::Polygon({{32, 37}, {68, 37}, {64, 77}, {36, 77}}).Fill(kInk).Stroke(kInk, 3));
    // Three grooves in the disc's colour, 7 apart around the middle at x = 50.
    for (float x : {43.0f, 50.0f, 57.0f}) d.Add(Shape::Line({{x, 45}, {x, 69}}, kDisc, 3));
    return MakeSprite(d, 100);
}

}  // namespace

std::shared_ptr<Sprite> Privacy() {
    static const std::shared_ptr<Sprite> sprite = BuildPrivacy();
    return sprite;
}

std::shared_ptr<Sprite> DeleteData() {
    static const std::shared_ptr<Sprite> sprite = BuildDeleteData();
    return sprite;
}

}  // namespace kes::ui_art
