// A push button: pressed look while a touch holds it, a click when the touch is
// released over it, nothing at all while it is not interactable (and then the
// disabled colours show). A click runs every operation bound to OnClick() in
// binding order.
#pragma once

#include "platform/component.h"
#include "platform/ui/bindings.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/selectable.h"

namespace kes {

class Button : public ComponentBase<Button>, public Selectable, public PointerTarget {
public:
    Bindings<>& OnClick() { return onClick_; }
    const Bindings<>& OnClick() const { return onClick_; }
    // Clicks as a touch released over it would; returns false (and does nothing) when the
    // button is not interactable or not active and enabled.
    bool Click();

    bool WantsPress() const override { return IsInteractable(); }
    void PressBegan(const PointerEvent& e) override;
    void PressMoved(const PointerEvent& e, bool inside) override;
    void PressEnded(const PointerEvent& e, bool inside) override;
    void PressCancelled() override;

private:
    Bindings<> onClick_;
};

}  // namespace kes
