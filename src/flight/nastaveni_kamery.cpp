#include "flight/nastaveni_kamery.h"

#include <cmath>

#include "flight/slerp.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace kes {

namespace {

// The camera sits this far in front of the course plane, looking along +z.
constexpr float kCameraZ = -10;
// The view centre rests this high above the rocket before any offset.
constexpr float kLookAhead = 1;
// Rounding a second's worth of summed frame times can leave.
constexpr float kClockSlack = 1e-5f;

}  // namespace

void NastaveniKamery::Created() {
    Offset(0.8f);
    Rychlost(1.5f);
}

void NastaveniKamery::SetZmena(float size) {
    Camera* cam = GetEntity().GetComponent<Camera>();
    if (!cam) return;
    if (!(size > 0) || !std::isfinite(size)) {
        // The camera would refuse every step of such a zoom and the zoom would never end.
        LogWarning("NastaveniKamery: zoom to ", size, " ignored");
        return;
    }
    vzdalenost = cam->OrthographicSize();
    vzdalenostCil = size;
    doba = 0;
}

void NastaveniKamery::LateUpdate() {
    Entity& self = GetEntity();
    const float dt = GetScene().DeltaTime();
    if (const Entity* rocket = hrac.Get()) {
        Vec3 at = rocket->Position();
        cil = {at.x, at.y + kLookAhead + offset_, kCameraZ};
        self.Position(Slerp(self.Position(), cil, rychlost_ * dt));
    }
    Camera* cam = self.GetComponent<Camera>();
    if (!cam || cam->OrthographicSize() == vzdalenostCil) return;
    if (!(vzdalenostCil > 0) || !std::isfinite(vzdalenostCil)) return;  // SetZmena refuses these
    doba += dt;
    // Sixty frames of 1/60 s add up to a hair under one second in floats; the zoom still ends
    // on its second. Ending on the target itself, not on start + (target - start), is what
    // stops the zoom.
    const bool done = doba >= 1 - kClockSlack;
    float size = done ? vzdalenostCil : vzdalenost + (vzdalenostCil - vzdalenost) * doba;
    cam->OrthographicSize(size);
}

}  // namespace kes
