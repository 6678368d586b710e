/*
 * Runs a click's bound operations unless the scene's PressGuard refuses the press first.
 */
#include "platform/ui/button.h"

namespace kes {

bool Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    PressGuard& guard = PressGuard::Of(GetScene());
    if (PressGuard::Guarded(role_) && guard.HoldsGuarded(PressBeganAt())) {
        ShowRefusal();
        onRefused_.Invoke();
        return true;
    }
    guard.BeginClick(role_);
    onClick_.Invoke();
    // An operation refused its own click through RefuseClick(): the look shows, but onRefused_
    // does not run.
    if (guard.EndClick()) ShowRefusal();
    return true;
}

}  // namespace kes
