/*
 * Links a component to its entity, scene and routine scheduler. The service getters go through the
 * entity to its scene, and an unattached component stops at the assertion in GetScene. The enabled
 * switch and the routine calls test the entity pointer themselves, so they also work before
 * attachment.
 */
#include "platform/scene/component.h"

#include "platform/core/log.h"
#include "platform/scene/entity.h"
#include "platform/scene/routine_scheduler.h"
#include "platform/scene/scene.h"

namespace kes {

Scene& Component::GetScene() const {
    KES_ASSERT(entity_, "a component was used before it was attached to an entity");
    return entity_->GetScene();
}

namespace {
// The service, or a stop naming it and the entity whose component asked for it.
template <class Service>
Service& Required(Service* service, const Component& asking, const char* what) {
    KES_ASSERT(service, Concat("a component on '", asking.GetEntity().Name(),
                               "' needs the scene's ", what, "; the scene has none"));
    return *service;
}
}  // namespace

Store& Component::GetStore() const {
    return Required(GetScene().GetServices().store, *this, "store");
}

Random& Component::GetRandom() const {
    return Required(GetScene().GetServices().random, *this, "random source");
}

Clock& Component::GetClock() const {
    return Required(GetScene().GetServices().clock, *this, "clock");
}

Device& Component::GetDevice() const {
    return Required(GetScene().GetServices().device, *this, "device services");
}

void Component::Enabled(bool value) {
    if (value == enabled_) return;
    // Stored before the scene is told, so ComponentEnabledChanged already reads the new value.
    // Without an entity only the flag changes.
    enabled_ = value;
    if (entity_) entity_->GetScene().ComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && entity_ && entity_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Only the entity's activity counts here: a disabled component on an active entity can still
    // start routines.
    if (!entity_ || !entity_->ActiveInHierarchy()) {
        // The routine's frame is freed with the Routine object.
        LogWarning("a routine was not started: entity '", entity_ ? entity_->Name() : "?",
                   "' is inactive");
        // The empty handle has id 0, so it tests false and a WaitRoutine on it continues without
        // suspending.
        return {};
    }
    return GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (entity_) GetScene().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (entity_) GetScene().Routines().StopAll(*this);
}

}  // namespace kes
