// Generational handles: the only way a component refers to another entity or
// component. A handle stores a slot and the generation the slot had when the
// handle was made; once the target is destroyed its slot's generation moves
// on, so the handle reads as empty instead of dangling.
//
// Copying a template remaps handles: while Scene::Instantiate clones the
// components of a subtree, a handle copied into a clone that points into the
// source subtree is rewritten to point at the copy. That happens in the copy
// constructor below, so every field that is a handle (or a container of
// handles) is remapped without the component listing its fields.
#pragma once

#include <cstdint>

namespace kes {

class Scene;
class Entity;
class Component;

struct SlotId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live slot
    constexpr bool operator==(const SlotId&) const = default;
};

namespace detail {
Entity* LookupEntity(const Scene* scene, SlotId id);
Component* LookupComponent(const Scene* scene, SlotId id);
// While a clone is being made: rewrites id in place when it points into the source subtree.
void RemapEntityId(const Scene* scene, SlotId& id);
void RemapComponentId(const Scene* scene, SlotId& id);

// What both kinds of handle are: the scene and slot they name, and the remapping on every copy
// and assignment (moves copy, so they remap too). Remap is RemapEntityId or RemapComponentId.
template <void (*Remap)(const Scene*, SlotId&)>
class RemappedHandle {
public:
    SlotId Id() const { return id_; }

protected:
    RemappedHandle() = default;
    RemappedHandle(const Scene* scene, SlotId id) : scene_(scene), id_(id) {}
    RemappedHandle(const RemappedHandle& other) : scene_(other.scene_), id_(other.id_) {
        Remap(scene_, id_);
    }
    // A handle owns nothing: assigned to itself, it copies its own scene and slot and remaps
    // them as any copy does.
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
    RemappedHandle& operator=(const RemappedHandle& other) {
        scene_ = other.scene_;
        id_ = other.id_;
        Remap(scene_, id_);
        return *this;
    }
    ~RemappedHandle() = default;

    bool SameTarget(const RemappedHandle& o) const { return scene_ == o.scene_ && id_ == o.id_; }

    const Scene* scene_ = nullptr;
    SlotId id_;
};
}  // namespace detail

// A handle to an entity; reads as empty once the entity is destroyed.
class EntityRef : public detail::RemappedHandle<detail::RemapEntityId> {
public:
    EntityRef() = default;
    EntityRef(std::nullptr_t) {}
    EntityRef(const Entity* entity);  // NOLINT: handles stand in for pointers

    // The entity, or nullptr once it has been destroyed (or for an empty handle).
    Entity* Get() const { return scene_ ? detail::LookupEntity(scene_, id_) : nullptr; }
    Entity* operator->() const;
    Entity& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const EntityRef& o) const { return SameTarget(o); }
};

}  // namespace kes
