// The scene: owns every entity and template, runs the frame loop and the
// routines, and indexes entities by tag.
//
// One frame (Frame(dt)) runs these phases in order:
//   1. time advances; entities whose delayed destroy is due are destroyed;
//   2. Start() of components that have not started;
//   3. fixed steps of 0.02 s, as many as the elapsed time needs (at most 8):
//      FixedStep() hooks, then each system's PhysicsStep (the physics step and
//      the TriggerEnter() hooks it dispatches);
//   4. Start() of components made during the fixed steps; each system's
//      BeforeUpdate (input delivery); Update() hooks;
//   5. routines waiting on seconds, frames or other routines;
//   6. LateUpdate() hooks;
//   7. each system's Render();
//   8. routines waiting for the end of the frame;
//   9. each system's FrameEnd() (the store commits the frame's writes here).
// Destroy requests made during a phase take effect when the phase ends, so
// nothing is freed under an iteration. Entities made during a phase exist at
// once but are first ticked in the next phase that starts them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/entity.h"
#include "platform/scene/handle.h"
#include "platform/scene/routine.h"

namespace kes {

class Analytics;
class Clock;
class Device;
class GameService;
class Random;
class RewardedVideo;
class Share;
class Store;
class RoutineScheduler;

// Engine subsystems that take part in the frame (physics, rendering, the store's commit).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Once per fixed step, after the FixedStep() hooks.
    virtual void PhysicsStep(float /*dt*/) {}
    // Once per frame, just before the Update() hooks (input is delivered here).
    virtual void BeforeUpdate() {}
    // Once per frame, after the LateUpdate() hooks.
    virtual void Render() {}
    // Once per frame, last.
    virtual void FrameEnd() {}
};

// Outside services the components reach through the scene; any may be null in a test that
// does not need it.
struct Services {
    Random* random = nullptr;
    Clock* clock = nullptr;
    Store* store = nullptr;
    Device* device = nullptr;
    // The outside services of the game (src/platform/device); the game fills those a platform
    // leaves empty with local ones.
    GameService* games = nullptr;
    RewardedVideo* video = nullptr;
    Analytics* analytics = nullptr;
    Share* share = nullptr;
};

class Scene {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr int kMaxFixedStepsPerFrame = 8;
    // A longer frame (a stall, a debugger) is clamped so game time never jumps.
    static constexpr double kMaxDeltaTime = 1.0 / 3.0;

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // --- entities
    // A new live entity (active), optionally under a parent; inside a template it becomes part of
    // it.
    Entity& CreateEntity(std::string name, Entity* parent = nullptr);
    // A new stored template root: never ticked, drawn or found; copy it with Instantiate.
    Entity& CreateTemplate(std::string name);
    // Deep copy of original (a template or a live entity) into the live scene, named
    // "<name>(Clone)": children and components cloned, handles into the copied subtree
    // remapped to the copy, handles outside kept. With a position the copy is placed there
    // (world) with the given rotation; otherwise it keeps the original's local transform.
    Entity& Instantiate(const Entity& original, Entity* parent = nullptr);
    Entity& Instantiate(const Entity& original, Vec3 position, float rotation = 0,
                        Entity* parent = nullptr);
    // Destroys the entity and its children at the end of the current phase, or after delay
    // seconds of game time. Destroying twice is harmless; the earlier time wins.
    void Destroy(Entity& entity, float delay = 0);
    void Destroy(const EntityRef& entity, float delay = 0);

    // --- finding (live, active entities only)
    // The oldest active entity with the tag, or nullptr.
    Entity* FindWithTag(std::string_view tag) const;
    // Active entities with the tag in creation order: the newest is last.
    std::vector<Entity*> FindAllWithTag(std::string_view tag) const;
    // The oldest active entity with the name, or nullptr.
    Entity* Find(std::string_view name) const;
    // Every live entity (active or not) in creation order.
    std::vector<Entity*> AllEntities() const;
    size_t LiveEntityCount() const { return liveCount_; }

    // --- frame loop
    // Runs one frame of dt seconds (see the phase list above).
    void Frame(double dt);
    // Game time at the start of this frame (seconds since the first frame).
    float Time() const { return static_cast<float>(time_); }
    double TimePrecise() const { return time_; }
    // Length of this frame, or kFixedDeltaTime inside the fixed steps.
    float DeltaTime() const {
        return inFixedStep_ ? kFixedDeltaTime : static_cast<float>(deltaTime_);
    }
    // Real time since start (not clamped).
    float RealTime() const { return static_cast<float>(realTime_); }
    uint64_t FrameCount() const { return frameCount_; }

    // --- systems and services
    template <class T, class... Args>
    T& AddSystem(Args&&... args);
    template <class T>
    T* GetSystem() const;
    Services& GetServices() { return services_; }
    const Services& GetServices() const { return services_; }

    // --- engine-side
    RoutineScheduler& Routines() { return *routines_; }
    // Calls TriggerEnter(other) on every active, enabled component of target (physics dispatch).
    void DispatchTriggerEnter(Entity& target, Collider2D& other);
    // Calls ParticleHit(other) on every active, enabled component of target.
    void DispatchParticleHit(Entity& target, Entity& other);
    Entity* LookupEntity(SlotId id) const;
    Component* LookupComponent(SlotId id) const;

private:
    friend class Entity;
    friend class Component;
    struct EntitySlot {
        std::unique_ptr<Entity> entity;
        uint32_t generation = 1;
    };
    struct ComponentSlot {
        Component* component = nullptr;
        uint32_t generation = 1;
    };
    struct DelayedDestroy {
        double time;
        EntityRef entity;
    };
    struct RemapState;

    Entity& NewEntity(std::string name, Entity* parent, bool isTemplate);
    SlotId AllocComponentSlot();
    void RegisterComponent(Entity& entity, Component& component, SlotId id);
    void UpdateHierarchyActivity(Entity& root);
    void ActivateComponent(Component& c);
    void ComponentEnabledChanged(Component& c);
    void TagChanged(Entity& e, const std::string& oldTag);
    Entity& CloneTree(const Entity& original, Entity* parent);
    void CollectSubtree(const Entity& e, std::vector<const Entity*>& out) const;
    void RunStarts();
    void RunHook(uint32_t hook);
    void FlushDestroys();
    void DestroyNow(Entity& e);
    void CompactTickLists();

    std::vector<EntitySlot> entitySlots_;
    std::vector<uint32_t> freeEntitySlots_;
    std::vector<ComponentSlot> componentSlots_;
    std::vector<uint32_t> freeComponentSlots_;
    std::vector<Entity*> live_;  // creation order; templates excluded
    size_t liveCount_ = 0;
    std::unordered_map<std::string, std::vector<Entity*>> tagIndex_;
    std::vector<Component*> tickFixed_, tickUpdate_, tickLate_;
    std::vector<Component*> startQueue_;
    std::vector<EntityRef> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    bool tickListsDirty_ = false;
    uint64_t nextSerial_ = 1;

    double time_ = 0;
    double deltaTime_ = 0;
    double realTime_ = 0;
    double fixedAccumulator_ = 0;
    uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
    bool destroying_ = false;

    Services services_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
};

template <class T, class... Args>
T& Scene::AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
}

template <class T>
T* Scene::GetSystem() const {
    for (const auto& s : systems_)
        if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
}

}  // namespace kes
