#include "course/pohyb_prekazek.h"

#include <cmath>

#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace kes {

namespace {
// Moves the part along x and returns its distance from centreX afterwards. A part the sweeper has
// already taken is simply left out (and reads as "inside").
float MovePart(const EntityRef& part, float speed, float dt, float centreX, float previous) {
    Entity* e = part.Get();
    if (!e) return previous;
    e->Translate({speed * dt, 0, 0});
    return std::fabs(e->Position().x - centreX);
}
}  // namespace

void PohybPrekazek::Start() {
    rychlost2 = -rychlost;
}

void PohybPrekazek::Update() {
    const float dt = GetScene().DeltaTime();
    const float centreX = GetEntity().Position().x;
    pozice1 = MovePart(objekt1, rychlost, dt, centreX, pozice1);
    pozice2 = MovePart(objekt2, rychlost2, dt, centreX, pozice2);
    if (pozice1 > kLimit) rychlost = -rychlost;
    if (pozice2 > kLimit) rychlost2 = -rychlost2;
}

}  // namespace kes
