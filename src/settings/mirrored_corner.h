// A control that a round keeps in a lower corner, under the thumb, and that moves to the other
// corner while the player's mirrored layout is on (for the other hand). Its anchors, pivot and
// position are turned about the view's upright middle, and its animator, whose clips place it,
// takes the controller made for that side. Applied each time it shows, so the switch, changed
// in the menu, holds from the next round on.
#pragma once

#include <memory>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Animator;
class AnimatorController;
class Nastaveni;

class MirroredCorner : public ComponentBase<MirroredCorner> {
public:
    // Moves the control to the side the settings ask for, if it is not there yet. Added before
    // the animator, so the animator enters its state on the controller of the right side.
    void OnEnable() override;
    // On the side the layout built it (false) or on the other (true).
    bool Mirrored() const { return mirrored_; }

    Ref<Nastaveni> settings;
    Ref<Animator> animator;
    // The animator's controller for the side the layout built it on, and for the other.
    std::shared_ptr<const AnimatorController> asBuilt;
    std::shared_ptr<const AnimatorController> otherSide;

private:
    bool mirrored_ = false;
};

}  // namespace kes
