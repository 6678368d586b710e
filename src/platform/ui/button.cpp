#include "platform/ui/button.h"

namespace kes {

bool Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    onClick_.Invoke();
    return true;
}

void Button::PressBegan(const PointerEvent& /*e*/) {
    SetPressed(true);
}

void Button::PressMoved(const PointerEvent& /*e*/, bool inside) {
    SetPressed(inside);
}

void Button::PressEnded(const PointerEvent& /*e*/, bool inside) {
    SetPressed(false);
    if (inside) Click();
}

void Button::PressCancelled() {
    SetPressed(false);
}

}  // namespace kes
