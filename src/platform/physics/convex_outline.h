// Turns any point set (a sprite's outline, hand-written or loaded data) into a
// polygon Box2D accepts. Box2D aborts on polygons with more than 8 vertices
// and on degenerate ones (welded points, no area), so every polygon collider
// goes through here, both when its path is set and after it is scaled.
#pragma once

#include <span>
#include <vector>

#include "platform/core/math.h"

namespace kes {

struct ConvexOutlineLimits {
    // Most vertices kept (Box2D's polygons take at most 8); values below 3 count as 3.
    int maxVertices = 8;
    // Shortest edge kept and thinnest corner kept (as the height of its ear). Box2D welds
    // points closer than 0.0025; staying above that keeps its own hull from dropping any.
    float minDistance = 0.005f;
};

// Points farther than this from the origin are treated as bad data and ignored.
inline constexpr float kMaxOutlineCoordinate = 1e5f;

// Writes to out the convex hull of the finite points, counter-clockwise, without duplicate or
// collinear vertices, reduced to at most limits.maxVertices by repeatedly removing the vertex
// whose removal loses the least area. Returns true for such an outline; when fewer than three
// usable points remain it writes a small box around them instead (at the origin when there
// are none) and returns false. The output vertices are a subset of the input points unless
// the box was used.
bool MakeConvexOutline(std::span<const Vec2> points, std::vector<Vec2>& out,
                       const ConvexOutlineLimits& limits = {});

// Twice the signed area of a closed polygon: positive when counter-clockwise.
float SignedArea2(std::span<const Vec2> polygon);

}  // namespace kes
