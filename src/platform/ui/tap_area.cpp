/*
 * Runs the tap bindings when a touch begins, unless a canvas group blocks interaction.
 */
#include "platform/ui/tap_area.h"

#include "platform/ui/canvas_group.h"

namespace kes {

bool TapArea::WantsPress() const {
    return CanvasGroup::StateAt(GetEntity()).interactable;
}

void TapArea::PressBegan(const PointerEvent& /*e*/) {
    Fire();
}

}  // namespace kes
