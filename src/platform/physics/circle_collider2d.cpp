/*
 * Keeps a validated radius, zero included, and reports it with the offset as a circle shape.
 */
#include "platform/physics/circle_collider2d.h"

#include <cmath>

#include "platform/core/log.h"

namespace kes {

void CircleCollider2D::Radius(float radius) {
    if (!std::isfinite(radius) || radius < 0) {
        LogWarning("circle collider radius ", radius, " is invalid; kept ", radius_);
        return;
    }
    // An unchanged radius must not raise the shape version, which would rebuild the fixture.
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

ColliderShape CircleCollider2D::Shape() const {
    ColliderShape s;
    s.circle = true;
    s.center = Offset();
    s.radius = radius_;
    return s;
}

}  // namespace kes
