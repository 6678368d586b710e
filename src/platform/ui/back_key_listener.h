// Takes the back key (Escape, the Android back key) while active: of all
// active, enabled listeners the one enabled most recently runs its bindings,
// so a popup opened over a screen closes before the screen goes back. With no
// listener active, the Input's OnBack listeners run instead.
#pragma once

#include <cstdint>

#include "platform/scene/component.h"
#include "platform/ui/bindings.h"

namespace kes {

class BackKeyListener : public ComponentBase<BackKeyListener> {
public:
    void Created() override;
    void OnEnable() override;

    Bindings<>& OnBack() { return onBack_; }
    const Bindings<>& OnBack() const { return onBack_; }
    // Runs the bindings (the EventSystem calls it for the back key).
    void Fire() { onBack_.Invoke(); }
    // When it was last enabled, in the scene's interface order.
    uint64_t Stamp() const { return stamp_; }

private:
    Bindings<> onBack_;
    uint64_t stamp_ = 0;
};

}  // namespace kes
