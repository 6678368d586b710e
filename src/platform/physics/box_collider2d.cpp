/*
 * Keeps a validated box size and derives the four corners from it on request; a refused size
 * leaves the old one in force.
 */
#include "platform/physics/box_collider2d.h"

#include <cmath>

#include "platform/core/log.h"

namespace kes {

void BoxCollider2D::Size(Vec2 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x < 0 || size.y < 0) {
        LogWarning("box collider size (", size.x, ", ", size.y, ") is invalid; kept (", size_.x,
                   ", ", size_.y, ")");
        return;
    }
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

ColliderShape BoxCollider2D::Shape() const {
    ColliderShape s;
    Vec2 h = size_ * 0.5f, c = Offset();
    // Counter-clockwise from the lower left: size (2, 1) at offset (1, 0) gives (0, -0.5), (2,
    // -0.5), (2, 0.5), (0, 0.5).
    s.points[0] = {c.x - h.x, c.y - h.y};
    s.points[1] = {c.x + h.x, c.y - h.y};
    s.points[2] = {c.x + h.x, c.y + h.y};
    s.points[3] = {c.x - h.x, c.y + h.y};
    s.count = 4;
    return s;
}

}  // namespace kes
