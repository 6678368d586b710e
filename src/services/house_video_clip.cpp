/*
 * Shows the clip by activating its entity, counts down in a routine and reports back when closed.
 * Play stores the callback, OnEnable resets the view and starts Odpocet, and Zavrit hides the
 * entity and passes on whether the countdown had finished.
 */
#include "services/house_video_clip.h"

#include <string>
#include <utility>

#include "platform/anim/animator.h"
#include "platform/scene/entity.h"
#include "platform/ui/text.h"

namespace kes {

void HouseVideoClip::Play(std::function<void(bool watched)> closed) {
    closed_ = std::move(closed);
    watched_ = false;
    if (GetEntity().ActiveSelf()) OnEnable();  // shown again while still up: start over
    GetEntity().SetActive(true);
}

void HouseVideoClip::OnEnable() {
    watched_ = false;
    // Ends a countdown left from an earlier showing, which could otherwise mark this one as
    // watched too early.
    StopAllRoutines();
    if (Entity* e = zavrit.Get()) e->SetActive(false);
    if (Entity* e = odpocetPanel.Get()) e->SetActive(true);
    if (Animator* a = animace.Get()) a->Play("HouseVideo");
    StartRoutine(Odpocet());
}

Routine HouseVideoClip::Odpocet() {
    // Shows 5, 4, 3, 2, 1 for a second each; 0 is never shown.
    for (int left = kSeconds; left > 0; --left) {
        if (Text* t = odpocet.Get()) t->String(std::to_string(left));
        co_await WaitSeconds{1.0f};
    }
    watched_ = true;
    if (Entity* e = odpocetPanel.Get()) e->SetActive(false);
    if (Entity* e = zavrit.Get()) e->SetActive(true);
}

void HouseVideoClip::Zavrit() {
    // A second close finds the entity inactive and reports nothing.
    if (!Playing()) return;
    const bool watched = watched_;
    GetEntity().SetActive(false);
    // Taken out first: what it runs may show the clip again.
    std::function<void(bool)> closed = std::move(closed_);
    closed_ = nullptr;
    if (closed) closed(watched);
}

bool HouseVideoClip::Playing() const {
    return GetEntity().ActiveSelf();
}

}  // namespace kes
