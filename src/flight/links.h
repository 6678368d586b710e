// Reaching a component on another entity the scene wired in (the game manager, the rocket).
// A missing one is a mistake in the scene, not in the player's data, so it asserts.
#pragma once

#include "platform/core/log.h"
#include "platform/scene/entity.h"
#include "platform/scene/handle.h"

namespace kes {

// The T on holder; asserts when the entity is gone or carries none.
template <class T>
T& Need(const EntityRef& holder) {
    Entity* e = holder.Get();
    KES_ASSERT(e != nullptr, "a scene reference the game needs is empty");
    T* t = e->GetComponent<T>();
    KES_ASSERT(t != nullptr, "an entity the game reaches lacks a component it needs");
    return *t;
}

// The T on an entity at hand (usually the component's own); asserts when it carries none.
template <class T>
T& Need(Entity& holder) {
    T* t = holder.GetComponent<T>();
    KES_ASSERT(t != nullptr, "an entity the game reaches lacks a component it needs");
    return *t;
}

}  // namespace kes
