/*
 * Puts a numbered look on the sprite and saves the number; Start sends the saved one down the same
 * path, so both meet one range check.
 */
#include "workshop/vzhleda_bonusy.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "progress/saved_keys.h"

namespace kes {

void VzhledaBonusy::Start() {
    NastavitVzhled(Get(GetStore(), keys::aktualni));
}

void VzhledaBonusy::NastavitVzhled(int polozkaID) {
    if (polozkaID < 0 || polozkaID >= static_cast<int>(vzhledy.size())) return;
    if (auto* sprite = GetEntity().GetComponent<SpriteRenderer>())
        sprite->SetSprite(vzhledy[static_cast<size_t>(polozkaID)]);
    // Saved even when the entity has no SpriteRenderer.
    Set(GetStore(), keys::aktualni, polozkaID);
}

}  // namespace kes
