// A push button: pressed look while a touch holds it, a click when the touch is
// released over it, nothing at all while it is not interactable (and then the
// disabled colours show). A click runs every operation bound to OnClick() in
// binding order.
#pragma once

#include "platform/scene/component.h"
#include "platform/ui/bindings.h"
#include "platform/ui/clickable.h"

namespace kes {

class Button : public ComponentBase<Button>, public Clickable {
public:
    Bindings<>& OnClick() { return onClick_; }
    const Bindings<>& OnClick() const { return onClick_; }
    // Clicks as a touch released over it would; returns false (and does nothing) when the
    // button is not interactable or not active and enabled.
    bool Click() override;

private:
    Bindings<> onClick_;
};

}  // namespace kes
