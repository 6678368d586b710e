/*
 * Copies the rocket's full world position, z included, in every Update.
 */
#include "course/follow.h"

#include "platform/scene/entity.h"

namespace kes {

void Follow::Update() {
    if (const Entity* rocket = hrac.Get()) GetEntity().Position(rocket->Position());
}

}  // namespace kes
