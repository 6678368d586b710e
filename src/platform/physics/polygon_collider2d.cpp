/*
 * Reduces a path to a convex outline once, when it is set, and gives out that outline shifted by
 * the collider's offset whenever the shape is asked for.
 */
#include "platform/physics/polygon_collider2d.h"

#include "platform/core/log.h"
#include "platform/physics/convex_outline.h"

namespace kes {

void PolygonCollider2D::SetPath(const std::vector<Vec2>& path) {
    ConvexOutlineLimits limits;
    limits.maxVertices = ColliderShape::kMaxPoints;
    if (!MakeConvexOutline(path, path_, limits))
        LogWarning("polygon collider path of ", path.size(),
                   " points has fewer than three usable points; a small box is used");
    ShapeChanged();
}

ColliderShape PolygonCollider2D::Shape() const {
    ColliderShape s;
    Vec2 c = Offset();
    // The offset is added here, so path_ itself stays unshifted.
    for (size_t i = 0; i < path_.size() && i < s.points.size(); ++i) s.points[i] = path_[i] + c;
    s.count = static_cast<int>(std::min(path_.size(), s.points.size()));
    return s;
}

}  // namespace kes
