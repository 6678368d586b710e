/*
 * Sets the dialog's animator to closed when enabled, unless the power-up system is marked open.
 */
#include "fight/power_up_dialog_state.h"

#include "fight/power_up_system.h"
#include "platform/anim/animator.h"

namespace kes {

void PowerUpDialogState::OnEnable() {
    PowerUpSystem* p = power.Get();
    Animator* a = animator.Get();
    if (!p || !a || p->otevreno) return;
    a->SetBool("Open", false);
    a->SetBool("Clsoe", true);
}

}  // namespace kes
