// Small scene-side behaviours of the world's effects and the round's display.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Text;

// A shock-wave ring: grows from its size at creation to `growTo` times it and fades out over
// `life` seconds (its entity is destroyed by whoever spawned it).
class ShockWave : public ComponentBase<ShockWave> {
public:
    void Update() override;

    float life = 0.6f;
    float growTo = 4.0f;

private:
    float age_ = 0;
};

// The game screen's read-out: the round's score and the stars owned.
class RoundHud : public ComponentBase<RoundHud> {
public:
    void Update() override;

    EntityRef manager;
    Ref<Text> score;
    Ref<Text> stars;
};

}  // namespace kes
