// The world's colours, chosen to read on every background colour.
#pragma once

#include "platform/core/math.h"

namespace kes::palette {

inline constexpr Color kNight = Color::Rgb8(14, 16, 34);
inline constexpr Color kInk = Color::Rgb8(240, 244, 255);
inline constexpr Color kInkDim = Color::Rgb8(200, 210, 235, 200);
inline constexpr Color kStar = Color::Rgb8(255, 214, 74);
inline constexpr Color kRecord = Color::Rgb8(255, 190, 60);
inline constexpr Color kFlame = Color::Rgb8(255, 170, 70);
inline constexpr Color kHazardHot = Color::Rgb8(255, 98, 64);
inline constexpr Color kDust = Color::Rgb8(255, 255, 255, 150);
inline constexpr Color kDustFar = Color::Rgb8(255, 255, 255, 80);
inline constexpr Color kPanel = Color::Rgb8(20, 24, 52, 200);
// A price the player cannot pay: a muted red that keeps text readable (4.5:1 or more) on the
// dark panels and chips, and a deep one for the light gold plates.
inline constexpr Color kRefused = Color::Rgb8(255, 128, 128);
inline constexpr Color kRefusedOnLight = Color::Rgb8(128, 16, 28);

}  // namespace kes::palette

// The colours every round interface icon is built on (the menu's, the progress panel's, the
// workshop's), so their buttons match.
namespace kes::palette::icon {

inline constexpr Color kInk = Color::Rgb8(240, 244, 255);
inline constexpr Color kDisc = Color::Rgb8(46, 54, 108);
inline constexpr Color kDiscEdge = Color::Rgb8(24, 28, 64);
inline constexpr Color kRim = Color::Rgb8(160, 180, 255, 210);
inline constexpr Color kGold = Color::Rgb8(255, 196, 40);
inline constexpr Color kCyan = Color::Rgb8(110, 230, 255);

}  // namespace kes::palette::icon
