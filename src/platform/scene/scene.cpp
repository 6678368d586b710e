/*
 * Keeps entities and components in slots addressed by index plus generation, so an id stops
 * resolving once its object is freed, even if the slot is reused. New objects are first linked and
 * registered, then activation runs Created and OnEnable and queues Start, so hooks see a finished
 * hierarchy. Removal has two steps: Destroy only queues, and FlushDestroys frees between phases,
 * because the tick lists and start queue hold raw pointers that must stay valid while a pass walks
 * them. Frame drives it all in a fixed order.
 */
#include "platform/scene/scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/log.h"
#include "platform/scene/routine_scheduler.h"

namespace kes {

// The mapping from a copied subtree to its copy, live only while Instantiate
// clones components; EntityRef and Ref consult it in their copy constructors.
struct RemapTable {
    const Scene* scene = nullptr;
    // Keyed by the original's slot index; the pair is the original's full id, then the copy's id.
    std::unordered_map<uint32_t, std::pair<SlotId, SlotId>> entities;
    std::unordered_map<uint32_t, std::pair<SlotId, SlotId>> components;
};

namespace {
// Null except while components are being cloned, which makes the remap functions below do nothing
// for ordinary handle copies.
thread_local RemapTable* g_remap = nullptr;

// The full id is compared, not just the index: if the copied entity is slot 5 generation 2, a
// stale handle to slot 5 generation 1 is left as it is and does not come to life pointing at the
// copy.
void Remap(const std::unordered_map<uint32_t, std::pair<SlotId, SlotId>>& table, SlotId& id) {
    auto it = table.find(id.index);
    if (it != table.end() && it->second.first == id) id = it->second.second;
}

struct RemapScope {
    // The previous table is put back on exit, even by exception, so a clone started inside another
    // clone does not end the outer remapping.
    explicit RemapScope(RemapTable* t) : previous(g_remap) { g_remap = t; }
    ~RemapScope() { g_remap = previous; }
    RemapTable* previous;
};
}  // namespace

struct Scene::RemapState : RemapTable {};

namespace detail {
Entity* LookupEntity(const Scene* scene, SlotId id) {
    return scene->LookupEntity(id);
}
Component* LookupComponent(const Scene* scene, SlotId id) {
    return scene->LookupComponent(id);
}
void RemapEntityId(const Scene* scene, SlotId& id) {
    // Slot indexes are only unique within one scene, so a handle into another scene must not be
    // looked up in this table.
    if (g_remap && scene == g_remap->scene) Remap(g_remap->entities, id);
}
void RemapComponentId(const Scene* scene, SlotId& id) {
    if (g_remap && scene == g_remap->scene) Remap(g_remap->components, id);
}
void EmptyHandleDereferenced(const char* what) {
    AssertFailed("handle",
                 Concat("an empty or destroyed ", what, " handle was dereferenced").c_str(),
                 __FILE__, __LINE__);
}
}  // namespace detail

// A null entity gives an empty handle with neither scene nor id.
EntityRef::EntityRef(const Entity* entity)
    : RemappedHandle(entity ? &entity->GetScene() : nullptr, entity ? entity->Id() : SlotId{}) {}

Scene::Scene() : routines_(std::make_unique<RoutineScheduler>(*this)) {}

Scene::~Scene() {
    destroying_ = true;
    // Frames go before the entities that own them. The scheduler itself must live until the roots
    // are gone, since DestroyNow still calls StopAll on it, and the systems are also kept until
    // then.
    routines_->Clear();
    // Children go with their roots; destroy roots oldest first so teardown order is the
    // creation order, like everything else in the scene.
    std::vector<EntityRef> roots;
    for (auto& slot : entitySlots_)
        if (slot.entity && !slot.entity->parent_) roots.emplace_back(slot.entity.get());
    for (auto& r : roots)
        if (Entity* e = r.Get()) DestroyNow(*e);
    systems_.clear();
    routines_.reset();
}

Entity* Scene::LookupEntity(SlotId id) const {
    if (id.index >= entitySlots_.size()) return nullptr;
    const EntitySlot& s = entitySlots_[id.index];
    return s.generation == id.generation ? s.entity.get() : nullptr;
}

Component* Scene::LookupComponent(SlotId id) const {
    if (id.index >= componentSlots_.size()) return nullptr;
    const ComponentSlot& s = componentSlots_[id.index];
    return s.generation == id.generation ? s.component : nullptr;
}

// Links the entity into its parent and the live list but leaves it inactive. The caller must run
// UpdateHierarchyActivity once the entity is complete, or its components never get Created or
// OnEnable.
Entity& Scene::NewEntity(std::string name, Entity* parent, bool isTemplate) {
    uint32_t index;
    if (!freeEntitySlots_.empty()) {
        index = freeEntitySlots_.back();
        freeEntitySlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(entitySlots_.size());
        entitySlots_.emplace_back();
    }
    EntitySlot& slot = entitySlots_[index];
    slot.entity.reset(new Entity(this, std::move(name), nextSerial_++));
    Entity& e = *slot.entity;
    // The generation stored in the slot was raised when its last occupant was freed, so old ids
    // for this index do not match the new entity.
    e.id_ = SlotId{index, slot.generation};
    e.template_ = isTemplate || (parent && parent->template_);
    if (parent) {
        e.parent_ = parent;
        parent->children_.push_back(&e);
    }
    if (!e.template_) {
        live_.push_back(&e);
        ++liveCount_;
        // Entities start untagged; the empty tag is not indexed (nothing looks it up).
    }
    return e;
}

Entity& Scene::CreateEntity(std::string name, Entity* parent) {
    Entity& e = NewEntity(std::move(name), parent, false);
    UpdateHierarchyActivity(e);
    return e;
}

Entity& Scene::CreateTemplate(std::string name) {
    return NewEntity(std::move(name), nullptr, true);
}

// Reserves an id without a component behind it; LookupComponent gives null for it until
// RegisterComponent fills the slot. CloneTree relies on this to know every new id before any copy
// exists.
SlotId Scene::AllocComponentSlot() {
    uint32_t index;
    if (!freeComponentSlots_.empty()) {
        index = freeComponentSlots_.back();
        freeComponentSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(componentSlots_.size());
        componentSlots_.emplace_back();
    }
    return SlotId{index, componentSlots_[index].generation};
}

void Scene::RegisterComponent(Entity& entity, Component& c, SlotId id) {
    c.entity_ = &entity;
    c.id_ = id;
    componentSlots_[id.index].component = &c;
    // Template components get an id, so handles to them resolve and can be remapped, but they
    // never enter a tick list.
    if (entity.template_) return;
    uint32_t hooks = c.Hooks();
    if (hooks & kHookFixedStep) tickFixed_.push_back(&c);
    if (hooks & kHookUpdate) tickUpdate_.push_back(&c);
    if (hooks & kHookLateUpdate) tickLate_.push_back(&c);
}

Component& Entity::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Ownership moves to the entity before registration and activation, so Created can already
    // find the component on its entity. The reference stays good because the component is on the
    // heap, even if the hook attaches more.
    components_.push_back(std::move(component));
    scene_->RegisterComponent(*this, c, scene_->AllocComponentSlot());
    if (activeInHierarchy_) scene_->ActivateComponent(c);
    return c;
}

void Scene::ActivateComponent(Component& c) {
    Entity& e = *c.entity_;
    // Created runs once in a component's life, on the first activation of its entity, even if the
    // component itself is disabled. The flag is set before the call so a hook that toggles
    // activity cannot run it again.
    if (!c.created_) {
        c.created_ = true;
        if (c.Hooks() & kHookCreated) c.Created();
    }
    // Checked after Created because that hook may have disabled the component or deactivated the
    // entity.
    if (!e.activeInHierarchy_ || !c.enabled_) return;
    if (c.Hooks() & kHookOnEnable) c.OnEnable();
    // Tested again after OnEnable for the same reason. startQueued_ keeps a component that is
    // switched off and on before its Start from being queued twice.
    if (!c.started_ && !c.startQueued_ && e.activeInHierarchy_ && c.enabled_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
}

// Only switching on needs work here. A disabled component stays in its lists, and the passes skip
// it by testing enabled_.
void Scene::ComponentEnabledChanged(Component& c) {
    if (c.enabled_ && c.entity_->activeInHierarchy_) ActivateComponent(c);
}

void Scene::UpdateHierarchyActivity(Entity& root) {
    // First settle every flag of the subtree, then run hooks, so a hook sees a
    // consistent hierarchy. A hook may change activity again; each later hook
    // checks the flag it depends on at the moment it would run.
    std::vector<std::pair<Entity*, bool>> changed;
    struct Visitor {
        std::vector<std::pair<Entity*, bool>>& changed;
        void Visit(Entity& e, bool parentActive) {
            // An entity is active only if it and all its ancestors are. With an inactive parent, a
            // child whose own flag is on gets false; switching the parent on turns the child true
            // without touching the child's own flag.
            bool now = !e.template_ && e.activeSelf_ && parentActive;
            if (now != e.activeInHierarchy_) {
                e.activeInHierarchy_ = now;
                changed.emplace_back(&e, now);
            }
            for (Entity* child : e.children_) Visit(*child, now);
        }
    } visitor{changed};
    visitor.Visit(root, root.parent_ ? root.parent_->activeInHierarchy_ : true);

    std::vector<EntityRef> refs;
    refs.reserve(changed.size());
    // Hooks run arbitrary code, so each entity is resolved again through a handle before use and
    // skipped if it is gone.
    for (auto& [e, now] : changed) refs.emplace_back(e);
    for (size_t i = 0; i < changed.size(); ++i) {
        Entity* e = refs[i].Get();
        if (!e) continue;
        bool nowActive = changed[i].second;
        if (nowActive) {
            for (size_t k = 0; k < e->components_.size() && e->activeInHierarchy_; ++k)
                ActivateComponent(*e->components_[k]);
        } else {
            // Deactivation ends the routines for good; activating the entity again does not resume
            // them.
            for (auto& c : e->components_) routines_->StopAll(*c);
        }
    }
}

void Scene::TagChanged(Entity& e, const std::string& oldTag) {
    if (e.template_) return;
    if (auto old = tagIndex_.find(oldTag); old != tagIndex_.end()) std::erase(old->second, &e);
    if (e.tag_.empty()) return;
    auto& list = tagIndex_[e.tag_];
    // Serials grow with creation, so inserting by serial keeps creation order even when an old
    // entity is tagged late: serial 4 goes between 2 and 7. FindWithTag depends on this to return
    // the oldest match.
    auto pos = std::upper_bound(list.begin(), list.end(), e.serial_,
                                [](uint64_t s, const Entity* x) { return s < x->serial_; });
    list.insert(pos, &e);
}

void Scene::CollectSubtree(const Entity& e, std::vector<const Entity*>& out) const {
    out.push_back(&e);
    for (const Entity* c : e.children_) CollectSubtree(*c, out);
}

Entity& Scene::Instantiate(const Entity& original, Entity* parent) {
    Entity& root = CloneTree(original, parent);
    UpdateHierarchyActivity(root);
    return root;
}

Entity& Scene::Instantiate(const Entity& original, Vec3 position, float rotation, Entity* parent) {
    // Placed before activation so Created/OnEnable already see the final position.
    Entity& root = CloneTree(original, parent);
    root.Position(position);
    root.Rotation(rotation);
    UpdateHierarchyActivity(root);
    return root;
}

Entity& Scene::CloneTree(const Entity& original, Entity* parent) {
    KES_ASSERT(&original.GetScene() == this, "Instantiate: the original belongs to another scene");
    // The source list is complete before the first copy is made, so copying an entity under itself
    // does not copy the copies as well.
    std::vector<const Entity*> sources;
    CollectSubtree(original, sources);

    RemapState remap;
    remap.scene = this;
    std::vector<Entity*> copies;
    copies.reserve(sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        const Entity& src = *sources[i];
        Entity* copyParent = parent;
        if (i > 0) {
            // Sources are listed parent before child, so the parent's copy is already in the table
            // when a child needs it.
            auto it = remap.entities.find(src.parent_->id_.index);
            copyParent = LookupEntity(it->second.second);
        }
        std::string name = i == 0 ? src.name_ + "(Clone)" : src.name_;
        Entity& copy = NewEntity(std::move(name), copyParent, false);
        if (!src.tag_.empty()) {
            std::string old = copy.tag_;
            copy.tag_ = src.tag_;
            TagChanged(copy, old);
        }
        copy.activeSelf_ = src.activeSelf_;
        copy.localPosition_ = src.localPosition_;
        copy.localRotation_ = src.localRotation_;
        copy.localScale_ = src.localScale_;
        remap.entities[src.id_.index] = {src.id_, copy.id_};
        copies.push_back(&copy);
    }
    // All component ids are reserved before anything is cloned. A component may hold a handle to
    // one that comes later in the subtree, and that handle can only be remapped if the later
    // copy's id is already known.
    std::vector<std::vector<SlotId>> slots(sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        for (const auto& c : sources[i]->components_) {
            SlotId id = AllocComponentSlot();
            remap.components[c->id_.index] = {c->id_, id};
            slots[i].push_back(id);
        }
    }
    std::vector<std::vector<std::unique_ptr<Component>>> clones(sources.size());
    {
        // Handles are remapped by their copy constructors, so the table has to be installed for
        // exactly the span of the Clone calls.
        RemapScope scope(&remap);
        for (size_t i = 0; i < sources.size(); ++i)
            for (const auto& c : sources[i]->components_) clones[i].push_back(c->Clone());
    }
    for (size_t i = 0; i < sources.size(); ++i) {
        for (size_t k = 0; k < clones[i].size(); ++k) {
            Component& c = *clones[i][k];
            copies[i]->components_.push_back(std::move(clones[i][k]));
            // Uses the id reserved earlier, since the remapped handles already point to it. No
            // hook runs here; the caller activates the finished tree.
            RegisterComponent(*copies[i], c, slots[i][k]);
        }
    }
    return *copies.front();
}

void Scene::Destroy(Entity& entity, float delay) {
    // The handle may be empty by the time the delay ends, in which case the request does nothing.
    // A zero or negative delay falls through to the immediate queue.
    if (delay > 0) {
        delayedDestroys_.push_back({time_ + delay, EntityRef(&entity)});
        return;
    }
    if (entity.destroyPending_) return;
    entity.destroyPending_ = true;
    destroyQueue_.emplace_back(&entity);
}

void Scene::Destroy(const EntityRef& entity, float delay) {
    if (Entity* e = entity.Get()) Destroy(*e, delay);
}

void Scene::FlushDestroys() {
    if (destroyQueue_.empty()) return;
    // Freeing a component can run a destructor that queues further destroys; the loop swaps out a
    // batch at a time until none are left.
    while (!destroyQueue_.empty()) {
        std::vector<EntityRef> batch;
        batch.swap(destroyQueue_);
        for (auto& ref : batch)
            if (Entity* e = ref.Get()) DestroyNow(*e);
    }
    CompactTickLists();
}

void Scene::DestroyNow(Entity& e) {
    // Children first, newest first, so a child never outlives its parent.
    while (!e.children_.empty()) DestroyNow(*e.children_.back());
    for (auto& c : e.components_) routines_->StopAll(*c);
    // Also what ends the parent's loop above: each child removes itself from children_.
    if (e.parent_) std::erase(e.parent_->children_, &e);
    e.parent_ = nullptr;
    if (!e.template_) {
        auto it = tagIndex_.find(e.tag_);
        if (it != tagIndex_.end()) std::erase(it->second, &e);
        std::erase(live_, &e);
        --liveCount_;
    }
    for (auto& c : e.components_) {
        ComponentSlot& slot = componentSlots_[c->id_.index];
        slot.component = nullptr;
        // Freeing slot 3 at generation 4 makes it 5, so an id of {3, 4} no longer resolves,
        // whoever takes the slot next.
        ++slot.generation;
        freeComponentSlots_.push_back(c->id_.index);
        tickListsDirty_ = true;
    }
    // Must happen while the components still exist, because the test for a dead one reads its id.
    if (tickListsDirty_) CompactTickLists();
    EntitySlot& slot = entitySlots_[e.id_.index];
    ++slot.generation;
    freeEntitySlots_.push_back(e.id_.index);
    // Components are freed last: their destructors may still look at the entity.
    std::unique_ptr<Entity> owned = std::move(slot.entity);
    owned.reset();
}

void Scene::CompactTickLists() {
    if (!tickListsDirty_) return;
    tickListsDirty_ = false;
    // A component whose slot was freed is no longer reachable through its id.
    auto dead = [this](Component* c) {
        const ComponentSlot& s = componentSlots_[c->id_.index];
        return s.component != c || s.generation != c->id_.generation;
    };
    std::erase_if(tickFixed_, dead);
    std::erase_if(tickUpdate_, dead);
    std::erase_if(tickLate_, dead);
    std::erase_if(startQueue_, dead);
}

Entity* Scene::FindWithTag(std::string_view tag) const {
    auto it = tagIndex_.find(std::string(tag));
    if (it == tagIndex_.end()) return nullptr;
    for (Entity* e : it->second)
        if (e->activeInHierarchy_) return e;
    return nullptr;
}

std::vector<Entity*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<Entity*> out;
    auto it = tagIndex_.find(std::string(tag));
    if (it == tagIndex_.end()) return out;
    for (Entity* e : it->second)
        if (e->activeInHierarchy_) out.push_back(e);
    return out;
}

Entity* Scene::Find(std::string_view name) const {
    for (Entity* e : live_)
        if (e->activeInHierarchy_ && e->name_ == name) return e;
    return nullptr;
}

std::vector<Entity*> Scene::AllEntities() const {
    // Returns a copy, so creating entities while walking the result does not disturb the walk.
    return live_;
}

void Scene::RunStarts() {
    while (!startQueue_.empty()) {
        std::vector<Component*> batch;
        // A Start may create or enable components, which queue into the emptied list and are
        // started by the next round of this same call.
        batch.swap(startQueue_);
        for (Component* c : batch) {
            c->startQueued_ = false;
            if (c->started_) continue;
            // Deactivated again before its start: it is queued anew on its next activation.
            if (!c->enabled_ || !c->entity_->activeInHierarchy_) continue;
            c->started_ = true;
            if (c->Hooks() & kHookStart) c->Start();
        }
    }
}

void Scene::RunHook(uint32_t hook) {
    std::vector<Component*>& list =
        hook == kHookFixedStep ? tickFixed_ : (hook == kHookUpdate ? tickUpdate_ : tickLate_);
    // Components added during the pass are appended and wait for the next pass.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Evaluated for each component as its turn comes, so one switched off by an earlier hook
        // in this pass is skipped. An unstarted one waits until RunStarts has reached it.
        if (!c->started_ || !c->enabled_ || !c->entity_->activeInHierarchy_) continue;
        switch (hook) {
            case kHookFixedStep:
                c->FixedStep();
                break;
            case kHookUpdate:
                c->Update();
                break;
            default:
                c->LateUpdate();
                break;
        }
    }
}

// Walks by index because a handler may attach components and grow the vector. Having started is
// not required, so TriggerEnter can arrive before Start.
void Scene::DispatchTriggerEnter(Entity& target, Collider2D& other) {
    for (size_t i = 0; i < target.components_.size(); ++i) {
        Component& c = *target.components_[i];
        if ((c.Hooks() & kHookTriggerEnter) && c.enabled_ && target.activeInHierarchy_)
            c.TriggerEnter(other);
    }
}

void Scene::DispatchParticleHit(Entity& target, Entity& other) {
    for (size_t i = 0; i < target.components_.size(); ++i) {
        Component& c = *target.components_[i];
        if ((c.Hooks() & kHookParticleHit) && c.enabled_ && target.activeInHierarchy_)
            c.ParticleHit(other);
    }
}

void Scene::Frame(double dt) {
    if (!(dt >= 0)) dt = 0;  // also catches NaN
    realTime_ += dt;
    // A stall of 0.5 s adds 0.5 to real time but only a third of a second to game time.
    deltaTime_ = std::min(dt, kMaxDeltaTime);
    time_ += deltaTime_;
    ++frameCount_;

    // 1. Delayed destroys that are due.
    if (!delayedDestroys_.empty()) {
        std::vector<DelayedDestroy> pending;
        for (auto& d : delayedDestroys_) {
            if (time_ + 1e-6 >= d.time)
                Destroy(d.entity);
            else
                pending.push_back(d);
        }
        // Swapped in before flushing, so a delayed destroy requested while entities are being
        // freed is not lost.
        delayedDestroys_.swap(pending);
        FlushDestroys();
    }

    // 2. Starts.
    RunStarts();
    FlushDestroys();

    // 3. Fixed steps.
    fixedAccumulator_ += deltaTime_;
    int steps = 0;
    // Time left over carries to the next frame: 0.05 s gives 2 steps and leaves 0.01, and another
    // 0.05 then gives 3. The small tolerance keeps rounding from postponing a step that is due.
    while (fixedAccumulator_ + 1e-9 >= kFixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        inFixedStep_ = true;
        RunHook(kHookFixedStep);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(kFixedDeltaTime);
        inFixedStep_ = false;
        // Flushed after every step, so the next step does not run hooks of something destroyed in
        // this one.
        FlushDestroys();
        fixedAccumulator_ -= kFixedDeltaTime;
        ++steps;
    }
    // At the step limit the backlog is dropped, not carried over, so slow frames do not pile up
    // more steps. A clamped frame of 1/3 s runs 8 steps (0.16 s) and discards about 0.17 s.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, 0.0);

    // 4. Input, then every-frame hooks.
    RunStarts();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeUpdate();
    FlushDestroys();
    RunHook(kHookUpdate);
    FlushDestroys();

    // 5. Routines on time and frames.
    routines_->ResumeTimed();
    FlushDestroys();

    // 6. After-every-frame hooks.
    RunHook(kHookLateUpdate);
    FlushDestroys();

    // 7. Rendering.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();

    // 8. End-of-frame routines.
    routines_->ResumeEndOfFrame();
    FlushDestroys();

    // 9. Systems' end of frame (store commit).
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FrameEnd();
}

}  // namespace kes
