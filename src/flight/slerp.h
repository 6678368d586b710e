// Spherical interpolation of two positions taken as vectors from the world origin.
#pragma once

#include "platform/core/math.h"

namespace kes {

// Turns a's direction toward b's by the fraction t (clamped to 0..1) of the angle between them
// and moves the length from |a| toward |b| by the same fraction. Opposite directions turn
// through a perpendicular of a; when either vector is zero there is no direction to turn, so
// the result moves in a straight line. t = 0 gives a and t = 1 gives b exactly.
Vec3 Slerp(Vec3 a, Vec3 b, float t);

}  // namespace kes
