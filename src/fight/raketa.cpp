/*
 * Each frame either steers the missile toward its living target or, once that target is gone, lets
 * it coast until it can be removed. Both paths set the body's velocity along the nose, so turning
 * the body is what bends the course.
 */
#include "fight/raketa.h"

#include "platform/core/math.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace kes {

namespace {
// How far past the view's edge a lost missile may fly before it is removed.
constexpr float kViewMargin = 1.0f;
}  // namespace

bool Raketa::OutOfView() const {
    Camera* cam = Camera::Main(GetScene());
    // Without a camera a lost missile counts as out of view and is removed at once.
    if (!cam) return true;
    const Vec3 c = cam->GetEntity().Position();
    const float halfH = cam->OrthographicSize() + kViewMargin;
    const float aspect = static_cast<float>(kReferenceWidth) / static_cast<float>(kReferenceHeight);
    const float halfW = cam->OrthographicSize() * aspect + kViewMargin;
    const Vec3 p = GetEntity().Position();
    return p.x < c.x - halfW || p.x > c.x + halfW || p.y < c.y - halfH || p.y > c.y + halfH;
}

void Raketa::Update() {
    age_ += GetScene().DeltaTime();
    auto* body = GetEntity().GetComponent<Rigidbody2D>();
    const Vec2 nose = GetEntity().Up();
    Entity* t = target.Get();
    if (!t) {
        // Its ship is gone: straight on, and away once out of sight.
        if (body) {
            body->AngularVelocity(0);
            body->Velocity(nose * movementSpeed);
        }
        // The age runs from launch, homing included: a missile that loses its ship after 7 s is
        // removed in that same frame.
        if (OutOfView() || age_ > kMaxLife) GetScene().Destroy(GetEntity());
        return;
    }
    Vec2 d = t->Position().XY() - GetEntity().Position().XY();
    d = d.Length() <= 0.00001f ? Vec2{} : d.Normalized();
    // With the nose at (0, 1) and the ship due right at (1, 0), c is 1 and the spin -400,
    // clockwise toward it. A ship dead ahead or dead astern gives 0, so no turn.
    const float c = Cross(d, nose);
    if (body) {
        body->AngularVelocity(-c * angleChangingSpeed);
        body->Velocity(nose * movementSpeed);
    }
}

}  // namespace kes
