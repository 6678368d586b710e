/*
 * Answers a touch at its start; WantsPress ignores the press guard, so a held touch is accepted
 * but fires nothing.
 */
#include "platform/ui/tap_area.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/press_guard.h"

namespace kes {

bool TapArea::WantsPress() const {
    return CanvasGroup::StateAt(GetEntity()).interactable;
}

void TapArea::PressBegan(const PointerEvent& /*e*/) {
    if (PressGuard::Of(GetScene()).HoldsTaps()) return;
    Fire();
}

}  // namespace kes
