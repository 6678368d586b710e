// A push button: pressed look while a touch holds it, a click when the touch is
// released over it, nothing at all while it is not interactable (and then the
// disabled colours show). A click runs every operation bound to OnClick() in
// binding order.
//
// A guarded button (one that spends, or one in such a button's place) refuses a press that is
// part of the gesture of the last spending click (see press_guard.h): it runs OnRefused()
// instead and shows its refusal. An operation may refuse its own click through
// PressGuard::RefuseClick(); the button shows that refusal too.
#pragma once

#include "platform/scene/component.h"
#include "platform/ui/bindings.h"
#include "platform/ui/clickable.h"
#include "platform/ui/press_guard.h"

namespace kes {

class Button : public ComponentBase<Button>, public Clickable {
public:
    Bindings<>& OnClick() { return onClick_; }
    const Bindings<>& OnClick() const { return onClick_; }
    // Clicks as a touch released over it would; returns false (and does nothing) when the
    // button is not interactable or not active and enabled.
    bool Click() override;

    // What a press refused by the guard runs (the game binds its refusal's vibration).
    Bindings<>& OnRefused() { return onRefused_; }
    const Bindings<>& OnRefused() const { return onRefused_; }
    PressGuard::Role GuardRole() const { return role_; }
    void GuardRole(PressGuard::Role role) { role_ = role; }

private:
    Bindings<> onClick_;
    Bindings<> onRefused_;
    PressGuard::Role role_ = PressGuard::Role::Free;
};

}  // namespace kes
