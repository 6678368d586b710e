/*
 * Joins the scene's UiSystem on creation and takes a new stamp at each enable.
 */
#include "platform/ui/back_key_listener.h"

#include "platform/ui/ui_system.h"

namespace kes {

void BackKeyListener::Created() {
    UiSystem::Of(GetScene()).AddBackListener(*this);
}

void BackKeyListener::OnEnable() {
    stamp_ = UiSystem::Of(GetScene()).NextStamp();
}

}  // namespace kes
