// The sweeper: trails a fixed distance below the rocket and removes whatever course object it
// touches, so passed stages, labels and stars go away as the course scrolls up. Its entity needs
// a Rigidbody2D and a wide collider of its own for the touches to be reported.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Collider2D;

class Mazac : public ComponentBase<Mazac> {
public:
    // Moves to (rocket x, rocket y + offsetY, 0); stays put without a rocket.
    void LateUpdate() override;
    // Destroys the entity that owns the touching collider, whatever its tag.
    void TriggerEnter(Collider2D& other) override;

    EntityRef hrac;
    float offsetY = -6;  // below the rocket, so only passed objects are swept
};

}  // namespace kes
