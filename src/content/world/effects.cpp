/*
 * Ages a ring effect each frame, turning elapsed time into scale and opacity, and copies score and
 * star count from the manager into the round's texts, skipping references that no longer resolve.
 */
#include "content/world/effects.h"

#include <algorithm>
#include <string>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"
#include "progress/odmeny.h"
#include "progress/score.h"

namespace kes {

void ShockWave::Update() {
    age_ += GetScene().DeltaTime();
    // Clamping holds the finished ring at full size and invisible; with the defaults, 0.3 s gives
    // t = 0.5, scale 2.5 and alpha 0.5.
    const float t = std::clamp(age_ / life, 0.0f, 1.0f);
    const float s = 1.0f + (growTo - 1.0f) * t;
    GetEntity().LocalScale({s, s, 1});
    if (auto* sprite = GetEntity().GetComponent<SpriteRenderer>()) {
        Color c = sprite->GetColor();
        c.a = 1.0f - t;
        sprite->SetColor(c);
    }
}

void RoundHud::Update() {
    Entity* m = manager.Get();
    if (!m) return;
    if (Text* t = score.Get()) t->String(std::to_string(m->GetComponent<Score>()->GetScore()));
    if (Text* t = stars.Get()) t->String(std::to_string(m->GetComponent<Odmeny>()->Star));
}

}  // namespace kes
