/*
 * Ties a collider's lifetime to its scene's physics world and holds the offset that the concrete
 * shapes build on.
 */
#include "platform/physics/collider2d.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace kes {

Collider2D::~Collider2D() {
    // Null when Created never ran or the world was destroyed first, as its destructor clears this
    // pointer.
    if (world_) world_->Unregister(*this);
}

void Collider2D::Created() {
    // The first collider or other user creates the scene's world here.
    world_ = &PhysicsWorld::Of(GetScene());
    world_->Register(*this);
}

void Collider2D::Offset(Vec2 offset) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        LogWarning("collider offset (", offset.x, ", ", offset.y, ") is not finite; kept (",
                   offset_.x, ", ", offset_.y, ")");
        return;
    }
    if (offset == offset_) return;
    offset_ = offset;
    ShapeChanged();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    return GetEntity().GetComponentInParent<Rigidbody2D>();
}

}  // namespace kes
