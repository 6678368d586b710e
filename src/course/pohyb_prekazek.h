// A pair of obstacle parts sliding along x in opposite directions, each turning once it has gone
// more than 3 units from the pair's centre (this entity).
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class PohybPrekazek : public ComponentBase<PohybPrekazek> {
public:
    // Part 2 runs against part 1: rychlost2 = -rychlost.
    void Start() override;
    // Moves both parts, measures their distances from the centre, turns those past the limit.
    void Update() override;

    // Beyond this distance from the centre a part turns.
    static constexpr float kLimit = 3;

    EntityRef objekt1, objekt2;
    float rychlost = 1;              // part 1, units per second
    float rychlost2 = 0;             // part 2, units per second
    float pozice1 = 0, pozice2 = 0;  // the parts' distances from the centre after the last move
};

}  // namespace kes
