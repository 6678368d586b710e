/*
 * Runs a notice on one countdown: Show sets it and activates the entity, Update drains it, and
 * Hide zeroes it and deactivates the entity.
 */
#include "platform/ui/toast.h"

#include <utility>

#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"

namespace kes {

void Toast::Show(float seconds) {
    remaining_ = seconds > 0 ? seconds : 0;
    // Zero, negative or NaN seconds hide the notice instead.
    GetEntity().SetActive(remaining_ > 0);
}

void Toast::Show(std::string message, float seconds) {
    if (Text* t = text.Get()) t->String(std::move(message));
    Show(seconds);
}

void Toast::Hide() {
    remaining_ = 0;
    GetEntity().SetActive(false);
}

// Tests the entity's own switch, so a notice under an inactive parent still counts as showing.
bool Toast::Showing() const {
    return GetEntity().ActiveSelf() && remaining_ > 0;
}

void Toast::Update() {
    remaining_ -= GetScene().DeltaTime();
    if (remaining_ <= 0) Hide();
}

bool ShowToast(Entity* notice, float seconds) {
    Toast* toast = notice ? notice->GetComponent<Toast>() : nullptr;
    if (toast) toast->Show(seconds);
    return toast != nullptr;
}

}  // namespace kes
