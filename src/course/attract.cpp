#include "course/attract.h"

#include "platform/core/math.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace kes {

void Attract::Update() {
    const Entity* rocket = GetScene().FindWithTag("Player");
    if (!rocket) return;
    Entity& self = GetEntity();
    const Vec3 from = self.Position();
    const Vec3 to = rocket->Position();
    // Flattened to the plane so the approach speed is not spent on depth.
    self.Position(MoveTowards(Vec3(from.XY()), Vec3(to.XY()), rychlost * GetScene().DeltaTime()));
}

}  // namespace kes
