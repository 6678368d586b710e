/*
 * Turns the wave's age each frame into one clamped fraction driving both scale and alpha: with the
 * default values, halfway through `life` gives scale 2.5 and alpha 0.5.
 */
#include "flight/shock_wave.h"

#include <algorithm>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace kes {

void ShockWave::Update() {
    age_ += GetScene().DeltaTime();
    const float t = std::clamp(age_ / life, 0.0f, 1.0f);
    const float s = 1.0f + (growTo - 1.0f) * t;
    GetEntity().LocalScale({s, s, 1});
    if (auto* sprite = GetEntity().GetComponent<SpriteRenderer>())
        sprite->SetColor(WithAlpha(sprite->GetColor(), 1.0f - t));
}

}  // namespace kes
