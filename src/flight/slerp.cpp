#include "flight/slerp.h"

#include <cmath>

namespace kes {

namespace {

constexpr float kTiny = 1e-6f;

float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A unit vector at right angles to the unit vector u.
Vec3 AnyPerpendicular(Vec3 u) {
    // Crossing with the axis u is least aligned with never comes out near zero.
    Vec3 axis = std::fabs(u.x) < 0.6f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    return Cross(u, axis).Normalized();
}

}  // namespace

Vec3 Slerp(Vec3 a, Vec3 b, float t) {
    t = Clamp01(t);  // NaN falls through the comparisons and reads as 0 below
    if (!(t > 0)) return a;
    if (t >= 1) return b;
    float lenA = a.Length(), lenB = b.Length();
    if (lenA < kTiny || lenB < kTiny) return Lerp(a, b, t);
    Vec3 ua = a / lenA, ub = b / lenB;
    float cosAngle = Clamp(Dot(ua, ub), -1, 1);
    float angle = std::acos(cosAngle);
    // The direction turns inside the plane of ua and ub: perp is ub's part at right angles to ua.
    Vec3 perp = ub - ua * cosAngle;
    float perpLen = perp.Length();
    if (perpLen < kTiny) {
        if (cosAngle > 0) return Lerp(a, b, t);  // same direction: only the length changes
        perp = AnyPerpendicular(ua);
    } else {
        perp = perp / perpLen;
    }
    float turn = angle * t;
    Vec3 dir = ua * std::cos(turn) + perp * std::sin(turn);
    return dir * (lenA + (lenB - lenA) * t);
}

}  // namespace kes
