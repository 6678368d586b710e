// Keeps the phone's screen on while a round runs (the round's interface shows and the game-over
// screen does not), and lets it dim again in the menus, on the side screens and after a round,
// as a player holding the phone still to aim would expect. Tells the device only on a change.
#pragma once

#include "platform/scene/component.h"

namespace kes {

class RoundAwake : public ComponentBase<RoundAwake> {
public:
    void Update() override;

private:
    bool on_ = false;
};

}  // namespace kes
