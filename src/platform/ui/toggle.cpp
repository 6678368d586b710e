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

void Toggle::PressBegan(const PointerEvent& /*e*/) {
    SetPressed(true);
}

void Toggle::PressMoved(const PointerEvent& /*e*/, bool inside) {
    SetPressed(inside);
}

void Toggle::PressEnded(const PointerEvent& /*e*/, bool inside) {
    SetPressed(false);
    if (inside) Click();
}

void Toggle::PressCancelled() {
    SetPressed(false);
}

}  // namespace kes
