/*
 * Holds the velocities that the physics world integrates, and ties the component to that world: it
 * registers when created and unregisters when destroyed.
 */
#include "platform/physics/rigidbody2d.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"

namespace kes {

// world_, index_ and body_ keep their defaults, so a copy is unregistered until its own Created
// runs.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : ComponentBase(other),
      velocity_(other.velocity_),
      angularVelocity_(other.angularVelocity_),
      simulated_(other.simulated_) {}

Rigidbody2D::~Rigidbody2D() {
    // world_ is still null if Created never ran.
    if (world_) world_->Unregister(*this);
}

void Rigidbody2D::Created() {
    world_ = &PhysicsWorld::Of(GetScene());
    world_->Register(*this);
}

void Rigidbody2D::Velocity(Vec2 velocity) {
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) {
        LogWarning("rigidbody velocity (", velocity.x, ", ", velocity.y,
                   ") is not finite; set to zero");
        velocity = {};
    }
    velocity_ = velocity;
}

void Rigidbody2D::AngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) {
        LogWarning("rigidbody angular velocity ", degreesPerSecond, " is not finite; set to zero");
        degreesPerSecond = 0;
    }
    angularVelocity_ = degreesPerSecond;
}

}  // namespace kes
