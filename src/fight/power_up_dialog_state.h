// The power-up dialog's start on each showing of the game screen: from hidden, so an offer that
// was withdrawn while the screen was away (a round ended from game over) does not pop back in.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Animator;
class PowerUpSystem;

class PowerUpDialogState : public ComponentBase<PowerUpDialogState> {
public:
    // Unless the power-up system has an offer open, sets the dialog's animator to hide it.
    void OnEnable() override;

    Ref<PowerUpSystem> power;
    Ref<Animator> animator;
};

}  // namespace kes
