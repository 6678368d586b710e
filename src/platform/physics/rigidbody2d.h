// A body moved by the physics world: its velocity and angular velocity are set
// directly and integrated every fixed step, with no gravity and no drag. The
// entity follows the body; setting the entity's transform from code moves the
// body there at the next step (keeping its velocity). Colliders on this entity
// and on its children (down to the next Rigidbody2D) move with it.
//
// Overlaps are tested where each step leaves the bodies, so a thin trigger can
// be crossed unseen by a body fast enough to jump over it in one step.
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

class b2Body;

namespace kes {

class PhysicsWorld;

class Rigidbody2D : public ComponentBase<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    // Copies the settings and velocities only: the copy gets a body of its own.
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;
    void Created() override;

    // Velocity in units per second (world space); non-finite values are refused (set to zero).
    Vec2 Velocity() const { return velocity_; }
    void Velocity(Vec2 velocity);
    // Counter-clockwise turn rate in degrees per second; non-finite values become zero.
    float AngularVelocity() const { return angularVelocity_; }
    void AngularVelocity(float degreesPerSecond);
    // A body that is not simulated (or whose component is disabled) neither moves nor reports
    // overlaps, and keeps its velocity for when it is simulated again (default true).
    bool Simulated() const { return simulated_; }
    void Simulated(bool simulated) { simulated_ = simulated; }

private:
    friend class PhysicsWorld;

    Vec2 velocity_;
    float angularVelocity_ = 0;  // degrees per second
    bool simulated_ = true;

    // Physics world state (never copied).
    PhysicsWorld* world_ = nullptr;
    size_t index_ = 0;  // in the world's body list
    b2Body* body_ = nullptr;
    Vec2 entityPosition_;  // the entity's transform when last pushed to or taken from the body
    float entityRotation_ = 0;
    bool badPoseLogged_ = false;
};

}  // namespace kes
