// Sorting layers of the world, back to front.
#pragma once

namespace kes::layers {

inline constexpr int kBackground = -10;
inline constexpr int kDust = -5;
inline constexpr int kCourse = 0;
inline constexpr int kLabels = 1;
inline constexpr int kRocket = 5;
// The screens canvas's place when it is drawn in the world (the shop, in camera space): in the
// rocket's layer under the rocket itself, so the rocket shows on the shop's stand and nothing
// else of the world does.
inline constexpr int kUnderScreens = -1;
inline constexpr int kEffects = 6;

}  // namespace kes::layers
