/*
 * Ties the pressed look to one touch's progress and turns a release over the control into Click().
 */
#include "platform/ui/clickable.h"

#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace kes {

void Clickable::PressBegan(const PointerEvent& /*e*/) {
    SetPressed(true);
    pressBegan_ = Self().GetScene().TimePrecise();
    touched_ = true;
}

double Clickable::PressBeganAt() const {
    return touched_ ? pressBegan_ : Self().GetScene().TimePrecise();
}

void Clickable::PressMoved(const PointerEvent& /*e*/, bool inside) {
    SetPressed(inside);
}

void Clickable::PressEnded(const PointerEvent& /*e*/, bool inside) {
    SetPressed(false);
    if (inside) Click();
    // Cleared only after Click(), so PressBeganAt() called from inside it still returns this
    // touch's start time.
    touched_ = false;
}

void Clickable::PressCancelled() {
    SetPressed(false);
    touched_ = false;
}

}  // namespace kes
