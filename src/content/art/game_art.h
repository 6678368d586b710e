// The world's pictures, drawn by code in one flat space style: light rims and glows on
// everything dangerous, warm pickups, dark enemy hulls with a bright edge, so that each look
// reads at phone size on every background colour the course fades through.
//
// Every function hands out a ready sprite at 128 pixels per unit (1280 px for the 10 units the
// camera shows at rest). Each look is rasterised once per process and shared: calls from any
// thread get the same object, so build scenes freely. Sizes below are in world units
// (width x height); the pivot is the centre unless stated.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/art.h"
#include "platform/render/picture.h"

namespace kes::art {

inline constexpr float kPixelsPerUnit = 128.0f;

// 0.625 x 0.625 square holding a rocket 0.75 long along its diagonal: nose at the upper
// right, flame at the lower left, so a turn of +45 degrees points it straight up.
std::shared_ptr<Sprite> Rocket();
// The rocket's description (80 x 80 canvas pixels), for pictures that show it at other sizes.
ArtDescription RocketArt();
// 0.08 x length dotted guide line fading toward its tip; pivot at the bottom centre.
// length is clamped to [0.05, 30]; outside values are logged, non-finite ones give the least.
std::shared_ptr<Sprite> AimLine(float length);
// 0.18 x 0.18 light ring with a dot in the middle.
std::shared_ptr<Sprite> AimMarker();
// length x thickness rounded hot bar with a light rim and warning stripes. Sizes are clamped
// to [0.05, 30] x [0.05, 2] (logged) and shared per size to a few pixels.
std::shared_ptr<Sprite> HazardBar(float length, float thickness);
// 2 radius across, spikes included. radius is clamped to [0.05, 3] (logged).
std::shared_ptr<Sprite> HazardMine(float radius);
// 0.45 x 0.45 warm five-pointed star with a soft glow.
std::shared_ptr<Sprite> StarPickup();
// 1.6 x 1.6 planet: index 0 rocky, 1 ringed gas giant, 2 ice; any index wraps onto these.
std::shared_ptr<Sprite> PlanetLook(int index);
inline constexpr int kPlanetLookCount = 3;
// About 1.1 wide enemy ship nose down; its Outline() is convex with at most 8 points, ready
// for PolygonCollider2D::SetPath(sprite). Any index wraps onto the looks.
std::shared_ptr<Sprite> EnemyShipLook(int index);
// That look's outline kept as data, which its Outline() returns without painting the ship:
// exactly what tracing its pixels gives (the art tests check it).
const std::vector<Vec2>& EnemyShipOutline(int index);
inline constexpr int kEnemyShipLookCount = 3;
// 0.25 x 0.25 white soft round particle; the particle colour tints it.
std::shared_ptr<Sprite> SoftDot();
// 1 x 1 thin white ring with soft edges, for shock waves scaled up over time.
std::shared_ptr<Sprite> ShockRing();
// 0.4 x 1 white tractor-beam strip with soft sides; pivot at the top centre so scaling y
// stretches it downward from its emitter. Tint it.
std::shared_ptr<Sprite> Beam();
// 0.12 x 0.35 bright bolt pointing up.
std::shared_ptr<Sprite> Projectile();
// 0.18 x 0.4 enemy shot pointing up: a hot core in a pale rim, like the other hazards.
std::shared_ptr<Sprite> EnemyShot();
// 0.14 x 0.3 homing missile pointing up, flame at the bottom.
std::shared_ptr<Sprite> Missile();
// 0.9 x 0.1 enemy health bar: the red fill and its dark framed back. Both pivot at the left
// middle, so the fill placed on the back and scaled in x by the health share empties leftward.
std::shared_ptr<Sprite> LifeBarFill();
std::shared_ptr<Sprite> LifeBarBack();

}  // namespace kes::art
