// The EMP's homing missile: steers its nose toward its target ship, turning fastest when the
// target is at a right angle, and keeps its forward speed for as long as that ship lives. A
// missile whose target is gone flies straight on and is removed once it has left the view, or
// at the latest kMaxLife after its launch.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Raketa : public ComponentBase<Raketa> {
public:
    // Steering, every frame.
    void Update() override;

    EntityRef Target() const { return target; }
    void Target(const EntityRef& value) { target = value; }

    float angleChangingSpeed = 400;  // degrees per second at a right angle to the target
    float movementSpeed = 6;         // units per second
    EntityRef target;

    // Seconds after which a missile whose target is gone is removed even in view: a lost one
    // must never live forever.
    static constexpr float kMaxLife = 6.0f;

private:
    bool OutOfView() const;
    float age_ = 0;
};

}  // namespace kes
