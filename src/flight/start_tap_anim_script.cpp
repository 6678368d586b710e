/*
 * Runs the hints as a chain of one-shot routines: each waits, hides the last hint, shows the other
 * one and starts its own successor while `spusteno` holds. OnEnable and Spustit(true) each begin a
 * chain.
 */
#include "flight/start_tap_anim_script.h"

#include "platform/core/random.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"

namespace kes {

void StartTapAnimScript::OnEnable() {
    aktualniObjekt = nullptr;
    if (tap) tap->SetActive(false);
    if (tap2) tap2->SetActive(false);
    if (spusteno) StartRoutine(Spawnovani());
}

void StartTapAnimScript::Spustit(bool value) {
    spusteno = value;
    if (value) StartRoutine(Spawnovani());
}

Routine StartTapAnimScript::Spawnovani() {
    co_await WaitSeconds{0.9f};
    if (Entity* shown = aktualniObjekt.Get()) shown->SetActive(false);
    Random& random = GetRandom();
    const int x = random.Range(-292, 291);
    const int y = random.Range(-103, 70);
    // naRade starts false, so tap2 comes first, then tap. The flag flips below even when the
    // chosen hint is missing, so the order holds.
    aktualniObjekt = naRade ? tap : tap2;
    if (Entity* hint = aktualniObjekt.Get()) {
        hint->SetActive(true);
        // Screen units within the hint's parent: through its layout rectangle when it has one.
        const Vec2 at{static_cast<float>(x), static_cast<float>(y)};
        if (auto* rect = hint->GetComponent<RectTransform>())
            rect->AnchoredPosition(at);
        else
            hint->LocalPosition({at.x, at.y, 0});
    }
    naRade = !naRade;
    // The flag is read after the hint is shown, so a stop during the wait still lets that hint
    // appear.
    if (spusteno) StartRoutine(Spawnovani());
}

}  // namespace kes
