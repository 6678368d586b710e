/*
 * Flips a stored state and, only on a real change, runs the bindings after storing.
 */
#include "platform/ui/toggle.h"

namespace kes {

void Toggle::IsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged_.Invoke(on);
}

bool Toggle::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    IsOn(!isOn_);
    return true;
}

}  // namespace kes
