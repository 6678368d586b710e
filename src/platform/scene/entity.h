// Entities: the objects of the scene. Each has a name, a tag, an own active
// flag, a transform in a parent/child hierarchy, and components. Entities are
// made and destroyed only through their Scene.
//
// Transform: position (x, y, z), rotation about z in degrees and scale, each
// local to the parent; the world values are derived on demand. The world
// scale ignores the skew a rotated, non-uniformly scaled parent would
// produce, which is all a 2D game needs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Scene;

class Entity {
public:
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    ~Entity();

    // --- identity
    const std::string& Name() const { return name_; }
    void Name(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    // Changes the tag; the scene's tag index follows.
    void Tag(std::string tag);
    // Creation order within the scene: later entities have larger serials.
    uint64_t Serial() const { return serial_; }
    EntityRef Ref() const { return EntityRef(this); }
    SlotId Id() const { return id_; }
    Scene& GetScene() const { return *scene_; }
    // A stored template (or part of one): never ticked, drawn or found.
    bool IsTemplate() const { return template_; }
    // True between Scene::Destroy and the point of the frame where the entity goes away.
    bool IsDestroyPending() const { return destroyPending_; }

    // --- activity
    bool ActiveSelf() const { return activeSelf_; }
    // Active itself, all ancestors active, and part of the live scene.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Sets the own flag. Activation calls Created/OnEnable at once; deactivation ends the routines
    // of the components of this entity and its children at once.
    void SetActive(bool active);

    // --- hierarchy
    Entity* Parent() const { return parent_; }
    // Re-parents (nullptr for the root). keepWorld keeps the world position, rotation and scale.
    void SetParent(Entity* parent, bool keepWorld = true);
    size_t ChildCount() const { return children_.size(); }
    Entity* Child(size_t i) const { return children_.at(i); }
    const std::vector<Entity*>& Children() const { return children_; }
    // The first direct child with the name, or nullptr.
    Entity* FindChild(std::string_view name) const;

    // --- transform
    Vec3 LocalPosition() const { return localPosition_; }
    void LocalPosition(Vec3 p) { localPosition_ = p; }
    float LocalRotation() const { return localRotation_; }
    void LocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 LocalScale() const { return localScale_; }
    void LocalScale(Vec3 s) { localScale_ = s; }
    Vec3 Position() const;
    void Position(Vec3 world);
    float Rotation() const;
    void Rotation(float worldDegrees);
    Vec3 LossyScale() const;
    // Maps a point from this entity's local space to the world, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // World direction of the local x and y axes.
    Vec2 Right() const { return Rotate({1, 0}, Rotation()); }
    Vec2 Up() const { return Rotate({0, 1}, Rotation()); }
    void Translate(Vec3 worldDelta) { Position(Position() + worldDelta); }

    // --- components
    // Adds a component; on an active live entity its Created/OnEnable run at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // The first component of type T (or derived from it), or nullptr.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Searches this entity and its descendants, depth first. Inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    Entity(Scene* scene, std::string name, uint64_t serial);
    Component& AttachComponent(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene* scene_;
    std::string name_;
    std::string tag_;
    uint64_t serial_;
    SlotId id_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool template_ = false;
    bool destroyPending_ = false;
    Entity* parent_ = nullptr;
    std::vector<Entity*> children_;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& Entity::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    AttachComponent(std::move(owned));
    return ref;
}

namespace detail {
// A class declared as `class T : public ComponentBase<T>`: found by its key.
template <class T>
concept OwnComponentBase = requires {
    typename T::ComponentSelf;
}
&&std::is_same_v<typename T::ComponentSelf, T>;
}  // namespace detail

template <class T>
T* Entity::GetComponent() const {
    if constexpr (detail::OwnComponentBase<T>) {
        const void* key = ComponentBase<T>::Key();
        for (const auto& c : components_)
            if (c->TypeKey() == key) return static_cast<T*>(c.get());
        return nullptr;
    } else {
        // Interfaces and shared bases (Collider2D, Graphic) need the cast.
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
}

template <class T>
std::vector<T*> Entity::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void Entity::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_ && !template_) return;
    if (!includeInactive && template_ && !activeSelf_) return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Entity* child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* Entity::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Entity::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* Entity::GetComponentInParent() const {
    for (const Entity* e = this; e; e = e->parent_)
        if (T* t = e->GetComponent<T>()) return t;
    return nullptr;
}

inline Entity* EntityRef::operator->() const {
    Entity* p = Get();
    if (!p) detail::EmptyHandleDereferenced("entity");
    return p;
}

}  // namespace kes
