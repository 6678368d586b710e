/*
 * Runs the click bindings; an accepted click returns true even with nothing bound.
 */
#include "platform/ui/button.h"

namespace kes {

bool Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return false;
    onClick_.Invoke();
    return true;
}

}  // namespace kes
