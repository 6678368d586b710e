// The planet the course generator places at a discovery: it takes one of its looks at random,
// colours its burst of sparks to match, adds itself to the player's planets and sounds the
// discovery.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class ParticleSystem;
class Sprite;

class PlanetaScript : public ComponentBase<PlanetaScript> {
public:
    void Start() override;

    std::vector<std::shared_ptr<Sprite>> vzhled;  // the looks, named as the planet list knows them
    std::vector<Color> barvy;                     // one colour per look
    Ref<ParticleSystem> objevParticle;
};

}  // namespace kes
