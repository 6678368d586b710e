/*
 * Makes the pressed look follow whether the finger is over the control, and clears it before a
 * release inside clicks.
 */
#include "platform/ui/clickable.h"

namespace kes {

void Clickable::PressBegan(const PointerEvent& /*e*/) {
    SetPressed(true);
}

void Clickable::PressMoved(const PointerEvent& /*e*/, bool inside) {
    SetPressed(inside);
}

void Clickable::PressEnded(const PointerEvent& /*e*/, bool inside) {
    SetPressed(false);
    if (inside) Click();
}

void Clickable::PressCancelled() {
    SetPressed(false);
}

}  // namespace kes
