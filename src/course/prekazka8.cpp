/*
 * Moves two parts independently, each with its own signed speed, so one that is gone does not stop
 * the other. Start has to draw the speeds first, since both are 0 until then.
 */
#include "course/prekazka8.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace kes {

namespace {
void TurnPastLimit(const EntityRef& part, float centreX, float& speed) {
    if (Entity* e = part.Get(); e && std::fabs(e->Position().x - centreX) > Prekazka8::kLimit)
        speed = -speed;
}

void Move(const EntityRef& part, float dx) {
    if (Entity* e = part.Get()) e->Translate({dx, 0, 0});
}
}  // namespace

void Prekazka8::Start() {
    Random& random = GetRandom();
    // With spd left at 2 the range shrinks to a single value and both parts run at 2.
    speed = random.Range(kMinSpeed, spd);
    speed1 = random.Range(kMinSpeed, spd);
}

void Prekazka8::LateUpdate() {
    Entity* centre = zabaleni.Get();
    if (!centre) return;
    const float centreX = centre->Position().x;
    // Both turns are decided from the positions the last frame left, before either part moves.
    TurnPastLimit(objekt, centreX, speed);
    TurnPastLimit(objekt1, centreX, speed1);
    const float dt = GetScene().DeltaTime();
    Move(objekt, speed * dt);
    Move(objekt1, speed1 * dt);
}

}  // namespace kes
