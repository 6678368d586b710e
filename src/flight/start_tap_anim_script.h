// The start screen's invitation to tap: every 0.9 s a tap hint pops up at a random spot of the
// screen, alternating between two hint images; the one before is hidden.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class StartTapAnimScript : public ComponentBase<StartTapAnimScript> {
public:
    // Both hints hidden; the chain restarts if it was running.
    void OnEnable() override;

    // Whether the hints run; setting true starts a chain.
    bool Spustit() const { return spusteno; }
    void Spustit(bool value);
    // One hint every 0.9 s while spusteno holds.
    Routine Spawnovani();

    EntityRef tap;
    EntityRef tap2;
    EntityRef aktualniObjekt;
    bool naRade = false;
    bool spusteno = false;
};

}  // namespace kes
