// A shock-wave ring, left where the rocket or an enemy ship blows up: it grows from its size at
// creation to `growTo` times it and fades out over `life` seconds. Its entity is destroyed by
// whoever spawned it.
#pragma once

#include "platform/scene/component.h"

namespace kes {

class ShockWave : public ComponentBase<ShockWave> {
public:
    // Scales the entity and fades its sprite (when it has one) by the age of the wave.
    void Update() override;

    float life = 0.6f;
    float growTo = 4.0f;

private:
    float age_ = 0;
};

}  // namespace kes
