/*
 * Shuttles the part by flipping the sign of speed: at 1.15 from the centre, speed 1 becomes -1 and
 * a 0.02 s frame brings it back to 1.13.
 */
#include "course/prekazka6.h"

#include <cmath>

#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace kes {

void Prekazka6::Update() {
    Entity* centre = zabaleni.Get();
    if (!centre) return;
    Entity& self = GetEntity();
    if (std::fabs(self.Position().x - centre->Position().x) > kLimit) speed = -speed;
    self.Translate({speed * GetScene().DeltaTime(), 0, 0});
}

}  // namespace kes
