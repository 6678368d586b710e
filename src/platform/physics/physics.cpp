#include "platform/physics/physics.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/convex_outline.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/entity.h"

namespace kes {
namespace {

// Box2D's broad-phase has no use for coordinates this large, and its float maths would fall apart
// well before they reach infinity; such a transform is bad data.
constexpr float kMaxCoordinate = 1e6f;

// Box2D's solver iteration counts; with triggers only the solver never runs (see PhysicsStep), so
// they would only matter if solid bodies were ever added.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

Collider2D& ColliderOf(b2Fixture* fixture) {
    // Box2D keeps the collider as an integer of pointer size; it was a Collider2D* when stored.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return *reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

bool Usable(Vec2 p, float degrees) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(degrees) &&
           std::fabs(p.x) <= kMaxCoordinate && std::fabs(p.y) <= kMaxCoordinate;
}

// The pose of e in the frame of top (one of its ancestors or e itself; nullptr for the world),
// composed the way Entity composes transforms: each parent's world scale applies to its
// children's local positions. Built from local values only, so it stays bit-for-bit the same
// while nothing below top changes, however top itself moves.
void RelativePose(const Entity& e, const Entity* top, Vec2& position, float& rotation) {
    if (&e == top) {
        position = {};
        rotation = 0;
        return;
    }
    const Entity* parent = e.Parent();
    Vec2 local = e.LocalPosition().XY();
    if (!parent) {
        position = local;
        rotation = e.LocalRotation();
        return;
    }
    Vec2 parentPosition;
    float parentRotation;
    RelativePose(*parent, top, parentPosition, parentRotation);
    Vec3 s = parent->LossyScale();
    Vec2 scaled{local.x * s.x, local.y * s.y};
    position = parentPosition + (parentRotation != 0 ? Rotate(scaled, parentRotation) : scaled);
    rotation = parentRotation + e.LocalRotation();
}

// Identifies the entity and its ancestors, so a re-parenting anywhere above a collider is noticed
// without looking for Rigidbody2D components every step.
uint64_t ChainHash(const Entity& e) {
    uint64_t h = 1469598103934665603ull;
    for (const Entity* p = &e; p; p = p->Parent()) {
        h ^= (static_cast<uint64_t>(p->Id().index) << 32) | p->Id().generation;
        h *= 1099511628211ull;
    }
    return h;
}

// b2PolygonShape::Set recomputes the hull and asserts on anything degenerate; the outline is
// already convex and clean, so it is copied in directly and no input can abort the game.
void FillPolygon(b2PolygonShape& shape, const std::vector<Vec2>& outline) {
    const int n = static_cast<int>(outline.size());
    shape.m_count = n;
    double area = 0, cx = 0, cy = 0;
    const Vec2 o = outline[0];
    for (int i = 0; i < n; ++i) {
        Vec2 v = outline[i], w = outline[(i + 1) % n];
        shape.m_vertices[i].Set(v.x, v.y);
        b2Vec2 normal(w.y - v.y, v.x - w.x);
        normal.Normalize();
        shape.m_normals[i] = normal;
        // Triangles fanned from the first vertex keep the centroid accurate away from the origin.
        double ax = v.x - o.x, ay = v.y - o.y, bx = w.x - o.x, by = w.y - o.y;
        double a = (ax * by - ay * bx) / 2;
        area += a;
        cx += a * (ax + bx) / 3;
        cy += a * (ay + by) / 3;
    }
    if (area > 0)
        shape.m_centroid.Set(static_cast<float>(o.x + cx / area),
                             static_cast<float>(o.y + cy / area));
    else
        shape.m_centroid.Set(o.x, o.y);
}

}  // namespace

class PhysicsWorld::Callbacks : public b2ContactListener, public b2ContactFilter {
public:
    explicit Callbacks(PhysicsWorld& world) : world_(world) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return world_.ShouldCollide(ColliderOf(a), ColliderOf(b));
    }
    // The world is locked here, and a hook might destroy or create bodies, so overlaps are only
    // queued and delivered after the step.
    void BeginContact(b2Contact* contact) override {
        world_.Queue(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()));
    }

private:
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      callbacks_(std::make_unique<Callbacks>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    world_->SetAllowSleeping(false);
    // Time of impact is only solved between solid fixtures; with triggers only it is wasted work.
    world_->SetContinuousPhysics(false);
    world_->SetContactListener(callbacks_.get());
    world_->SetContactFilter(callbacks_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // The scene destroys its entities before its systems, so nothing should be left; if something
    // is, it must not reach into the freed world later.
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->attached_ = nullptr;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    if (auto* world = scene.GetSystem<PhysicsWorld>()) return *world;
    return scene.AddSystem<PhysicsWorld>(scene);
}

void PhysicsWorld::BodylessContacts(bool value) {
    if (value == bodylessContacts_) return;
    bodylessContacts_ = value;
    for (Collider2D* c : colliders_)
        if (c->fixture_) c->fixture_->Refilter();
}

int PhysicsWorld::BodyCount() const {
    return world_->GetBodyCount();
}

void PhysicsWorld::Register(Collider2D& collider) {
    collider.index_ = colliders_.size();
    collider.resolveNeeded_ = true;
    colliders_.push_back(&collider);
}

void PhysicsWorld::Unregister(Collider2D& collider) {
    Detach(collider);
    Collider2D* last = colliders_.back();
    colliders_[collider.index_] = last;
    last->index_ = collider.index_;
    colliders_.pop_back();
    collider.world_ = nullptr;
    collider.attached_ = nullptr;
}

void PhysicsWorld::Register(Rigidbody2D& body) {
    body.index_ = bodies_.size();
    bodies_.push_back(&body);
    // Colliders below may have been following their entities on internal bodies until now.
    for (Collider2D* c : body.GetEntity().GetComponentsInChildren<Collider2D>(true))
        c->resolveNeeded_ = true;
}

void PhysicsWorld::Unregister(Rigidbody2D& body) {
    for (Collider2D* c : colliders_) {
        if (c->attached_ != &body) continue;
        Detach(*c);
        c->attached_ = nullptr;
        c->resolveNeeded_ = true;
    }
    if (body.body_) {
        world_->DestroyBody(body.body_);
        body.body_ = nullptr;
    }
    Rigidbody2D* last = bodies_.back();
    bodies_[body.index_] = last;
    last->index_ = body.index_;
    bodies_.pop_back();
    body.world_ = nullptr;
}

b2Body* PhysicsWorld::CreateBody(Vec2 position, float degrees, bool enabled) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(position.x, position.y);
    def.angle = degrees * kDegToRad;
    def.gravityScale = 0;
    def.linearDamping = 0;
    def.angularDamping = 0;
    def.allowSleep = false;
    def.awake = true;
    def.enabled = enabled;
    return world_->CreateBody(&def);
}

void PhysicsWorld::Detach(Collider2D& c) {
    if (c.fixture_) {
        c.fixture_->GetBody()->DestroyFixture(c.fixture_);
        c.fixture_ = nullptr;
    }
    if (c.ownBody_) {
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
}

void PhysicsWorld::PhysicsStep(float dt) {
    if (!(dt > 0)) return;
    for (Rigidbody2D* rb : bodies_) SyncBody(*rb);
    for (Collider2D* c : colliders_) SyncCollider(*c);
    for (Rigidbody2D* rb : bodies_) Advance(*rb, dt);
    // With triggers only, Box2D's solver has nothing to do but integrate velocities, which
    // Advance does; its per-body islands and profiling timers cost more than everything else.
    // A step of zero length runs just the contact search and the overlap tests, where the
    // bodies now are, so an overlap is reported in the step that made it.
    world_->Step(0, kVelocityIterations, kPositionIterations);
    Dispatch();
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
    Entity& e = rb.GetEntity();
    if (!e.ActiveInHierarchy()) {
        // A disabled body keeps its velocity but does not move, so the entity is found where it
        // was left when it comes back.
        if (rb.body_ && rb.body_->IsEnabled()) rb.body_->SetEnabled(false);
        return;
    }
    Vec2 position;
    float rotation;
    RelativePose(e, nullptr, position, rotation);
    if (!Usable(position, rotation)) {
        if (!rb.badPoseLogged_)
            LogWarning("entity '", e.Name(), "' is at (", position.x, ", ", position.y,
                       ") rotated ", rotation,
                       "; its Rigidbody2D is paused until it is back in range");
        rb.badPoseLogged_ = true;
        if (rb.body_ && rb.body_->IsEnabled()) rb.body_->SetEnabled(false);
        return;
    }
    rb.badPoseLogged_ = false;
    const bool simulated = rb.Enabled() && rb.simulated_;
    if (!rb.body_) {
        rb.body_ = CreateBody(position, rotation, simulated);
    } else if (position != rb.entityPosition_ || rotation != rb.entityRotation_) {
        rb.body_->SetTransform({position.x, position.y}, rotation * kDegToRad);
    }
    rb.entityPosition_ = position;
    rb.entityRotation_ = rotation;
    if (rb.body_->IsEnabled() != simulated) rb.body_->SetEnabled(simulated);
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
    Entity& e = c.GetEntity();
    if (!c.Enabled() || !e.ActiveInHierarchy()) {
        // Removing the fixture ends its contacts, so switching it on again reports them anew.
        Detach(c);
        return;
    }
    uint64_t hash = ChainHash(e);
    if (c.resolveNeeded_ || hash != c.chainHash_) {
        Rigidbody2D* rb = nullptr;
        for (const Entity* p = &e; p && !rb; p = p->Parent()) rb = p->GetComponent<Rigidbody2D>();
        if (rb && rb->world_ != this) rb = nullptr;
        if (rb != c.attached_) {
            Detach(c);
            c.attached_ = rb;
        }
        c.chainHash_ = hash;
        c.resolveNeeded_ = false;
    }

    Collider2D::BuiltKey key;
    key.version = c.shapeVersion_;
    Vec3 scale = e.LossyScale();
    key.scale = {scale.x, scale.y};
    b2Body* body = nullptr;
    if (c.attached_) {
        body = c.attached_->body_;
        if (!body) return;  // its entity is out of range (logged by SyncBody)
        RelativePose(e, &c.attached_->GetEntity(), key.position, key.rotation);
    } else {
        Vec2 position;
        float rotation;
        RelativePose(e, nullptr, position, rotation);
        if (!Usable(position, rotation)) {
            if (!c.badPoseLogged_)
                LogWarning("entity '", e.Name(), "' is at (", position.x, ", ", position.y,
                           ") rotated ", rotation,
                           "; its collider is off until it is back in range");
            c.badPoseLogged_ = true;
            Detach(c);
            return;
        }
        if (!c.ownBody_) {
            c.ownBody_ = CreateBody(position, rotation, true);
        } else if (position != c.ownPosition_ || rotation != c.ownRotation_) {
            c.ownBody_->SetTransform({position.x, position.y}, rotation * kDegToRad);
        }
        c.ownPosition_ = position;
        c.ownRotation_ = rotation;
        body = c.ownBody_;
    }
    // Bad values would make every step look like a change and the shape unusable.
    if (!std::isfinite(key.scale.x) || !std::isfinite(key.scale.y)) key.scale = {1, 1};
    if (!Usable(key.position, key.rotation)) {
        key.position = {};
        key.rotation = 0;
    }
    if (!c.fixture_ || !(key == c.built_)) {
        c.built_ = key;
        BuildFixture(c, *body);
    }
}

void PhysicsWorld::BuildFixture(Collider2D& c, b2Body& body) {
    const Collider2D::BuiltKey& k = c.built_;
    auto place = [&k](Vec2 local) {
        Vec2 v{local.x * k.scale.x, local.y * k.scale.y};
        return k.position + (k.rotation != 0 ? Rotate(v, k.rotation) : v);
    };
    const ColliderShape shape = c.Shape();
    b2FixtureDef def;
    def.isSensor = true;
    def.density = 0;  // sensors need no mass, and Box2D asserts on the mass of a flat polygon
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    b2CircleShape circle;
    b2PolygonShape polygon;
    if (shape.circle) {
        Vec2 center = place(shape.center);
        float radius = shape.radius * std::max(std::fabs(k.scale.x), std::fabs(k.scale.y));
        circle.m_p.Set(center.x, center.y);
        circle.m_radius = std::isfinite(radius) ? radius : 0;
        def.shape = &circle;
    } else {
        points_.clear();
        for (int i = 0; i < shape.count; ++i) points_.push_back(place(shape.points[i]));
        // Scaling can flatten or mirror the outline, so it is cleaned again where it is used; a
        // flattened one (scale 0 while a pop-in starts) becomes a speck, as it should.
        MakeConvexOutline(points_, outline_);
        FillPolygon(polygon, outline_);
        def.shape = &polygon;
    }
    if (c.fixture_ && c.fixture_->GetType() == def.shape->GetType()) {
        // Re-creating the fixture would end its contacts and report them again, every step for a
        // pulsing scale; the shape is changed in place instead and the body re-placed where it
        // is, which refits its broad-phase boxes and looks for new pairs.
        if (shape.circle)
            *static_cast<b2CircleShape*>(c.fixture_->GetShape()) = circle;
        else
            *static_cast<b2PolygonShape*>(c.fixture_->GetShape()) = polygon;
        body.SetTransform(body.GetPosition(), body.GetAngle());
        return;
    }
    if (c.fixture_) c.fixture_->GetBody()->DestroyFixture(c.fixture_);
    c.fixture_ = body.CreateFixture(&def);
}

bool PhysicsWorld::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
    if (a.attached_ || b.attached_) return true;
    if (&a.GetEntity() == &b.GetEntity()) return false;
    return bodylessContacts_;
}

void PhysicsWorld::Queue(Collider2D& a, Collider2D& b) {
    pending_.push_back({Ref<Collider2D>(&a), Ref<Collider2D>(&b)});
}

void PhysicsWorld::Dispatch() {
    if (pending_.empty()) return;
    // A hook may make new colliders, but overlaps only begin inside a step, so pending_ stays
    // empty while this runs; the swap keeps both buffers' memory for the next steps.
    dispatching_.swap(pending_);
    for (const Pair& pair : dispatching_) {
        Collider2D* a = pair.a.Get();
        Collider2D* b = pair.b.Get();
        if (!a || !b) continue;
        auto bodyEntity = [](Collider2D& c) {
            Entity* e = c.attached_ ? &c.attached_->GetEntity() : nullptr;
            return e != &c.GetEntity() ? EntityRef(e) : EntityRef();
        };
        // Handles throughout: any hook may disable, deactivate or destroy either side.
        const EntityRef targets[4] = {EntityRef(&a->GetEntity()), bodyEntity(*a),
                                      EntityRef(&b->GetEntity()), bodyEntity(*b)};
        for (int i = 0; i < 4; ++i) {
            a = pair.a.Get();
            b = pair.b.Get();
            if (!a || !b || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) break;
            Entity* target = targets[i].Get();
            if (target) scene_.DispatchTriggerEnter(*target, i < 2 ? *b : *a);
        }
    }
    dispatching_.clear();
}

void PhysicsWorld::Advance(Rigidbody2D& rb, float dt) {
    if (!rb.body_ || !rb.body_->IsEnabled()) return;
    const Vec2 v = rb.velocity_;
    const float w = rb.angularVelocity_ * kDegToRad;
    if (v == Vec2{} && w == 0) return;
    b2Vec2 p = rb.body_->GetPosition();
    float angle = rb.body_->GetAngle();
    p += dt * b2Vec2(v.x, v.y);
    angle += dt * w;
    if (!Usable({p.x, p.y}, angle)) {
        LogWarning("entity '", rb.GetEntity().Name(), "' would leave the usable range at (", p.x,
                   ", ", p.y, "); its Rigidbody2D stops");
        rb.velocity_ = {};
        rb.angularVelocity_ = 0;
        return;
    }
    rb.body_->SetTransform(p, angle);
    Entity& e = rb.GetEntity();
    if (v != Vec2{}) e.Position(Vec3{p.x, p.y, e.Position().z});
    if (w != 0) e.Rotation(angle * kRadToDeg);
    RelativePose(e, nullptr, rb.entityPosition_, rb.entityRotation_);
}

}  // namespace kes
