// Lets particle hits of its entity's particle system destroy rigid bodies of the 3D kind.
#pragma once

#include "platform/scene/component.h"

namespace kes {

class Entity;

class KolizeParticle : public ComponentBase<KolizeParticle> {
public:
    // Leaves the hit entity alone (see the body).
    void ParticleHit(Entity& other) override;
};

}  // namespace kes
