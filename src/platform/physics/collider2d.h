// Colliders: the shapes the physics world tests for overlap. Every collider is
// a trigger (a Box2D sensor): it reports new overlaps through TriggerEnter()
// and never pushes anything, which is all the game needs.
//
// A collider belongs to the Rigidbody2D on its entity or its nearest ancestor
// and moves with that body; a collider without one follows its entity's
// transform, wherever the entity is moved from (its own code, a moved parent).
// The entity's scale (LossyScale) applies to the shape. A collider takes part
// while it is enabled and its entity is active; switching it on again while it
// overlaps something reports that overlap again.
//
// The concrete shapes are CircleCollider2D, BoxCollider2D and PolygonCollider2D.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/math.h"
#include "platform/scene/component.h"

class b2Body;
class b2Fixture;

namespace kes {

class PhysicsWorld;
class Rigidbody2D;

// A collider's shape in its entity's local units, offset applied, before scale and placement.
struct ColliderShape {
    static constexpr int kMaxPoints = 8;
    bool circle = false;
    Vec2 center;                            // circle
    float radius = 0;                       // circle
    std::array<Vec2, kMaxPoints> points{};  // polygon, counter-clockwise
    int count = 0;
};

class Collider2D : public Component {
public:
    ~Collider2D() override;
    void Created() override;
    uint32_t Hooks() const override { return kHookCreated; }
    // Colliders are found by dynamic_cast (GetComponent<CircleCollider2D>, <Collider2D>); they
    // share one key that no ComponentBase<T> reports.
    const void* TypeKey() const override {
        static const char key = 0;
        return &key;
    }

    // Centre of the shape in the entity's local units (scaled with the entity).
    Vec2 Offset() const { return offset_; }
    void Offset(Vec2 offset);
    // Always true: only triggers exist (see the top of this file).
    bool IsTrigger() const { return true; }
    // The Rigidbody2D on this entity or its nearest ancestor, or nullptr.
    Rigidbody2D* AttachedRigidbody() const;

    // Engine-side: the shape to build.
    virtual ColliderShape Shape() const = 0;

protected:
    Collider2D() = default;
    // Copies the settings only: the copy has no Box2D state of its own yet.
    Collider2D(const Collider2D& other) : Component(other), offset_(other.offset_) {}
    // Makes the physics world rebuild the shape at its next step.
    void ShapeChanged() { ++shapeVersion_; }

private:
    friend class PhysicsWorld;

    Vec2 offset_;
    uint32_t shapeVersion_ = 0;

    // Physics world state (never copied).
    PhysicsWorld* world_ = nullptr;
    size_t index_ = 0;                 // in the world's collider list
    Rigidbody2D* attached_ = nullptr;  // the body the fixture sits on, as last resolved
    bool resolveNeeded_ = true;        // attached_ may be out of date
    uint64_t chainHash_ = 0;           // identity of the ancestors when attached_ was resolved
    b2Body* ownBody_ = nullptr;        // the body of a collider without a Rigidbody2D
    b2Fixture* fixture_ = nullptr;
    bool badPoseLogged_ = false;
    // What the fixture was built from; a change rebuilds it.
    struct BuiltKey {
        Vec2 position;  // in the body's frame
        float rotation = 0;
        Vec2 scale;
        uint32_t version = 0;
        bool operator==(const BuiltKey&) const = default;
    } built_;
    Vec2 ownPosition_;  // the transform last pushed to ownBody_
    float ownRotation_ = 0;
};

}  // namespace kes
