// The physics world of a scene: Box2D with no gravity, where every collider
// is a trigger. Once per fixed step (Scene's PhysicsStep) it
//   1. pushes entity transforms that changed to their bodies, and builds,
//      rebuilds or removes fixtures as colliders are enabled, disabled,
//      resized, rescaled or moved within their body;
//   2. moves each Rigidbody2D by its velocity, body and entity;
//   3. has Box2D find the overlaps that began;
//   4. calls TriggerEnter(other) on the components of both entities of each
//      new overlap (and on the Rigidbody2D's entity when a collider sits on
//      one of its children), once per overlap until the two part again.
//
// Every body is a Box2D dynamic body (contacts need one), never asleep (a
// sleeping body moved by hand reports nothing). A collider without a
// Rigidbody2D gets an internal body that follows its entity by teleporting.
// Colliders on the same body, or on the same entity, never trigger each other.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

class b2World;
class b2Body;
class b2Fixture;

namespace kes {

class Collider2D;
class Entity;
class Rigidbody2D;

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The scene's physics world, added on first use.
    static PhysicsWorld& Of(Scene& scene);

    void PhysicsStep(float dt) override;

    // Whether two colliders that both lack a Rigidbody2D trigger each other (default false).
    // With false, at least one side needs a Rigidbody2D, as in engines where a collider without
    // one is static scenery.
    bool BodylessContacts() const { return bodylessContacts_; }
    void BodylessContacts(bool value);

    // Bodies in the Box2D world (Rigidbody2D bodies and internal ones), for tests and tools.
    int BodyCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    class Callbacks;
    struct Pair {
        Ref<Collider2D> a, b;
    };

    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);

    void SyncBody(Rigidbody2D& rb);
    void SyncCollider(Collider2D& c);
    void Advance(Rigidbody2D& rb, float dt);
    void Dispatch();
    // Removes the collider's fixture and internal body (it stays registered).
    void Detach(Collider2D& c);
    void BuildFixture(Collider2D& c, b2Body& body);
    b2Body* CreateBody(Vec2 position, float degrees, bool enabled);
    bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;
    void Queue(Collider2D& a, Collider2D& b);

    Scene& scene_;
    std::unique_ptr<Callbacks> callbacks_;
    std::unique_ptr<b2World> world_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Pair> pending_;      // begun during the step
    std::vector<Pair> dispatching_;  // being delivered
    std::vector<Vec2> points_;       // scratch for polygon fixtures
    std::vector<Vec2> outline_;
    bool bodylessContacts_ = false;
};

}  // namespace kes
