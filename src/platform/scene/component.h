// Components: the game's logic, attached to entities and called by the frame loop.
//
// The hooks form a closed set. The scene calls them in this order over a
// component's life (see Scene::Frame for where each phase sits in a frame):
//
//   Created()       once, when its entity is first active in the live scene
//                   (at creation, copy or first activation), even if disabled.
//   OnEnable()      every time it becomes active and enabled, right after
//                   Created() the first time. A scroll view that keeps its far
//                   content asleep (ScrollRect::SleepFarContent) deactivates the
//                   entries it cannot show and activates them again before they
//                   can be seen: an entry brings what it shows up to date here.
//   Start()         once, before the first frame phase that would tick it.
//   FixedStep()     every fixed step of 0.02 s, before the physics step.
//   TriggerEnter()  after a physics step, once for each new trigger contact.
//   Update()        every frame.
//   LateUpdate()    every frame, after every Update() and the routines.
//   ParticleHit()   when a particle of its entity's particle system hits another entity.
//
// Only active, enabled components are ticked, and only components whose class
// overrides a hook are ever visited for it (found at compile time by
// ComponentBase). Hooks are public so that detection works; only the scene
// calls them.
//
// Deriving: class Hrac : public ComponentBase<Hrac> { ... }. A component must
// be copyable (templates are copied); keep references to other objects as
// EntityRef / Ref<T> so that copies are remapped, never as raw pointers.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "platform/scene/handle.h"
#include "platform/scene/routine.h"

namespace kes {

class Clock;
class Collider2D;
class Device;
class Entity;
class Random;
class Scene;
class Store;

enum HookBit : uint32_t {
    kHookCreated = 1u << 0,
    kHookOnEnable = 1u << 1,
    kHookStart = 1u << 2,
    kHookFixedStep = 1u << 3,
    kHookTriggerEnter = 1u << 4,
    kHookUpdate = 1u << 5,
    kHookLateUpdate = 1u << 6,
    kHookParticleHit = 1u << 7,
};

class Component {
public:
    virtual ~Component() = default;

    virtual void Created() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedStep() {}
    virtual void TriggerEnter(Collider2D& /*other*/) {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void ParticleHit(Entity& /*other*/) {}

    // The entity this component is attached to.
    Entity& GetEntity() const { return *entity_; }
    Scene& GetScene() const;
    // The scene's services (Scene::GetServices); each asserts with a message naming the service
    // when the scene was not given it.
    Store& GetStore() const;
    Random& GetRandom() const;
    Clock& GetClock() const;
    Device& GetDevice() const;
    // Own switch of the component; a disabled component is not ticked.
    bool Enabled() const { return enabled_; }
    void Enabled(bool value);
    // Enabled and on an entity that is active in the live scene.
    bool IsActiveAndEnabled() const;

    // Starts a routine owned by this component: it runs at once up to its first
    // wait and ends when stopped, when this component is destroyed, or when its
    // entity is deactivated. Starting on an inactive entity does nothing.
    RoutineHandle StartRoutine(Routine routine);
    // Ends one routine of this component (a no-op for one that already ended).
    void StopRoutine(RoutineHandle handle);
    // Ends every routine this component owns.
    void StopAllRoutines();

    // The slot of this component in the scene's handle table.
    SlotId Id() const { return id_; }

    // Engine-side: a fresh copy of this component (fields copied, engine state not).
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Engine-side: which hooks the concrete class overrides.
    virtual uint32_t Hooks() const = 0;
    // Engine-side: identifies the ComponentBase<T> this component derives from, so that finding
    // a component by its own class is a pointer comparison rather than a dynamic_cast (which
    // compares type names here).
    virtual const void* TypeKey() const = 0;

protected:
    Component() = default;
    // Copies the component's own switch only; the copy belongs to no entity yet.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

private:
    friend class Scene;
    Entity* entity_ = nullptr;
    SlotId id_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
};

// Base for every concrete component: provides copying and hook detection.
template <class T>
class ComponentBase : public Component {
public:
    std::unique_ptr<Component> Clone() const override {
        static_assert(std::is_copy_constructible_v<T>, "components must be copyable");
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    uint32_t Hooks() const override {
        // Evaluated where T is complete (virtual bodies are instantiated late).
        constexpr uint32_t hooks = ComputeHooks();
        return hooks;
    }
    const void* TypeKey() const override { return Key(); }
    // The key every component of class T (and of classes derived from T) reports.
    static const void* Key() {
        static const char key = 0;
        return &key;
    }
    using ComponentSelf = T;

private:
    // &T::Hook names Component's own function unless T (or a base below T) overrides it.
    static constexpr uint32_t ComputeHooks() {
        uint32_t m = 0;
        if constexpr (!std::is_same_v<decltype(&T::Created), void (Component::*)()>)
            m |= kHookCreated;
        if constexpr (!std::is_same_v<decltype(&T::OnEnable), void (Component::*)()>)
            m |= kHookOnEnable;
        if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) m |= kHookStart;
        if constexpr (!std::is_same_v<decltype(&T::FixedStep), void (Component::*)()>)
            m |= kHookFixedStep;
        if constexpr (!std::is_same_v<decltype(&T::TriggerEnter), void (Component::*)(Collider2D&)>)
            m |= kHookTriggerEnter;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
            m |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            m |= kHookLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::ParticleHit), void (Component::*)(Entity&)>)
            m |= kHookParticleHit;
        return m;
    }

protected:
    ComponentBase() = default;
    ComponentBase(const ComponentBase&) = default;
};

// A handle to a component of type T; reads as empty once the component (or its entity) is
// destroyed.
template <class T>
class Ref : public detail::RemappedHandle<detail::RemapComponentId> {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* component)  // NOLINT: handles stand in for pointers
        : RemappedHandle(component ? &component->GetScene() : nullptr,
                         component ? component->Id() : SlotId{}) {}

    // The component, or nullptr once it has been destroyed.
    T* Get() const {
        return scene_ ? static_cast<T*>(detail::LookupComponent(scene_, id_)) : nullptr;
    }
    T* operator->() const;
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return SameTarget(o); }
};

namespace detail {
[[noreturn]] void EmptyHandleDereferenced(const char* what);
}

template <class T>
T* Ref<T>::operator->() const {
    T* p = Get();
    if (!p) detail::EmptyHandleDereferenced("component");
    return p;
}

}  // namespace kes
