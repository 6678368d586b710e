#include "course/mazac.h"

#include "platform/physics/collider2d.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace kes {

void Mazac::LateUpdate() {
    const Entity* rocket = hrac.Get();
    if (!rocket) return;
    const Vec3 p = rocket->Position();
    GetEntity().Position({p.x, p.y + offsetY, 0});
}

void Mazac::TriggerEnter(Collider2D& other) {
    // Only the touching collider's own entity goes: a stage body's other parts are swept one by
    // one as each reaches the sweeper.
    GetScene().Destroy(other.GetEntity());
}

}  // namespace kes
