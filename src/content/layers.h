// Sorting layers of the world, back to front.
#pragma once

namespace kes::layers {

inline constexpr int kBackground = -10;
inline constexpr int kDust = -5;
inline constexpr int kCourse = 0;
inline constexpr int kLabels = 1;
inline constexpr int kRocket = 5;
inline constexpr int kEffects = 6;

}  // namespace kes::layers
