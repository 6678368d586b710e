// An on/off switch: a click (touch released over it) flips it. Its checkmark
// entity is drawn only while it is on (hidden, not deactivated, so nothing
// under it is re-enabled or restarted). A change runs OnValueChanged(isOn).
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/ui/bindings.h"
#include "platform/ui/clickable.h"

namespace kes {

class Entity;

class Toggle : public ComponentBase<Toggle>, public Clickable {
public:
    Toggle() = default;
    explicit Toggle(bool isOn) : isOn_(isOn) {}

    bool IsOn() const { return isOn_; }
    // Runs OnValueChanged when the value changes.
    void IsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    // The entity shown while on (usually a child with the check image).
    void Checkmark(const Entity* e) { checkmark_ = EntityRef(e); }
    Entity* Checkmark() const { return checkmark_.Get(); }
    Bindings<bool>& OnValueChanged() { return onValueChanged_; }
    const Bindings<bool>& OnValueChanged() const { return onValueChanged_; }
    // Flips as a touch released over it would; false (nothing) when not interactable.
    bool Click() override;

private:
    bool isOn_ = false;
    EntityRef checkmark_;
    Bindings<bool> onValueChanged_;
};

}  // namespace kes
