#include "platform/ui/button.h"

#include "platform/ui/press_guard.h"

namespace kes {

bool Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    PressGuard& guard = PressGuard::Of(GetScene());
    if (guarded_ && guard.HoldsGuarded(PressBeganAt())) {
        ShowRefusal();
        onRefused_.Invoke();
        return true;
    }
    guard.BeginClick(guarded_);
    onClick_.Invoke();
    if (guard.EndClick()) ShowRefusal();
    return true;
}

}  // namespace kes
