/*
 * Stores only local transforms and works out world values by recursing through the parents on each
 * call, so moving a parent moves its children with no update step. World setters convert back
 * through the parent. Changes of tag, active flag and parent are stored first and then reported to
 * the scene.
 */
#include "platform/scene/entity.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/scene.h"

namespace kes {

Entity::Entity(Scene* scene, std::string name, uint64_t serial)
    : scene_(scene), name_(std::move(name)), serial_(serial) {}

Entity::~Entity() = default;

void Entity::Tag(std::string tag) {
    if (tag == tag_) return;
    // The scene needs both tags: it can read the new one from the entity, and the old one is
    // passed along.
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    scene_->TagChanged(*this, old);
}

void Entity::SetActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    scene_->UpdateHierarchyActivity(*this);
}

void Entity::SetParent(Entity* parent, bool keepWorld) {
    if (parent == parent_) return;
    KES_ASSERT(!parent || &parent->GetScene() == scene_, "SetParent: parent is in another scene");
    KES_ASSERT(!parent || parent->template_ == template_,
               "SetParent: a live entity and a template cannot be mixed");
    // The walk starts at the new parent itself, so parenting an entity to itself is caught too. A
    // cycle would make the recursive world getters run forever.
    for (const Entity* p = parent; p; p = p->parent_)
        KES_ASSERT(p != this, "SetParent: an entity cannot become its own descendant");
    // Read while the old parent is still linked; after the switch these getters would answer
    // through the new one.
    Vec3 worldPos = Position();
    float worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        Position(worldPos);
        Rotation(worldRot);
        // World scale 6 under a parent of scale 2 becomes local scale 3. A parent axis of scale 0
        // gives 0 instead of a division by zero.
        Vec3 ps = parent_ ? parent_->LossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    scene_->UpdateHierarchyActivity(*this);
}

Entity* Entity::FindChild(std::string_view name) const {
    for (Entity* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

Vec3 Entity::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Entity::Position(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Entity::Rotation() const {
    return parent_ ? parent_->Rotation() + localRotation_ : localRotation_;
}

void Entity::Rotation(float worldDegrees) {
    // Angles are not wrapped: world 30 under a parent at 90 is stored as -60.
    localRotation_ = parent_ ? worldDegrees - parent_->Rotation() : worldDegrees;
}

Vec3 Entity::LossyScale() const {
    if (!parent_) return localScale_;
    Vec3 p = parent_->LossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

// Scales, turns, then moves; the order matters. With scale 2, rotation 180 and origin (5, 0),
// local (1, 0) becomes (2, 0), (-2, 0), then (3, 0). z is scaled and shifted but not turned.
Vec3 Entity::TransformPoint(Vec3 local) const {
    Vec3 s = LossyScale();
    Vec2 scaled{local.x * s.x, local.y * s.y};
    Vec2 turned = Rotate(scaled, Rotation());
    Vec3 origin = Position();
    return {origin.x + turned.x, origin.y + turned.y, origin.z + local.z * s.z};
}

// Undoes TransformPoint in reverse order: (3, 0) in that example gives (-2, 0), (2, 0), then (1,
// 0). An axis of scale 0 cannot be undone and yields 0.
Vec3 Entity::InverseTransformPoint(Vec3 world) const {
    Vec3 origin = Position();
    Vec3 s = LossyScale();
    Vec2 d = Rotate({world.x - origin.x, world.y - origin.y}, -Rotation());
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(d.x, s.x), div(d.y, s.y), div(world.z - origin.z, s.z)};
}

}  // namespace kes
