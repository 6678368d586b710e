// The press-to-click behaviour that Button and Toggle share: the pressed look
// while a touch holds the control, and Click() when the touch is released over
// it. A mixin next to ComponentBase; the control decides what a click does.
#pragma once

#include "platform/ui/pointer_target.h"
#include "platform/ui/selectable.h"

namespace kes {

class Clickable : public Selectable, public PointerTarget {
public:
    // What a release over the control does; false (and nothing) when it cannot act now.
    virtual bool Click() = 0;

    bool WantsPress() const override { return IsInteractable(); }
    void PressBegan(const PointerEvent& e) override;
    void PressMoved(const PointerEvent& e, bool inside) override;
    void PressEnded(const PointerEvent& e, bool inside) override;
    void PressCancelled() override;

protected:
    Clickable() = default;
    // A copy holds no press: the touch belongs to the original.
    Clickable(const Clickable& other) : Selectable(other), PointerTarget(other) {}
    // Game time at which the touch now being released began; now when Click() is called
    // without a touch.
    double PressBeganAt() const;

private:
    double pressBegan_ = 0;
    bool touched_ = false;
};

}  // namespace kes
