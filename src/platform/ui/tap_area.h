// The game screen's tap area: a touch target (usually stretched over the whole
// canvas, below every control) that runs its bindings the moment a touch
// begins on it, with no press or release. A touch that no control above it
// takes lands here; the game binds it to "Udalosti.Tap". The Space key and
// TapGameScreen() fire the top-most one that is shown. A touch that begins while the press
// guard holds the tap areas (just after a click, see press_guard.h) runs nothing: it is part
// of the gesture that clicked.
#pragma once

#include "platform/scene/component.h"
#include "platform/ui/bindings.h"
#include "platform/ui/pointer_target.h"

namespace kes {

class TapArea : public ComponentBase<TapArea>, public PointerTarget {
public:
    Bindings<>& OnTap() { return onTap_; }
    const Bindings<>& OnTap() const { return onTap_; }
    // Runs the bindings, as a touch would.
    void Fire() { onTap_.Invoke(); }

    // Takes a touch unless a canvas group above switches interaction off.
    bool WantsPress() const override;
    void PressBegan(const PointerEvent& e) override;

private:
    Bindings<> onTap_;
};

}  // namespace kes
