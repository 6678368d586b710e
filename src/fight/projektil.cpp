/*
 * Gives a new shot its velocity once, from the rocket's current aim, and leaves the rest to
 * physics and a timed routine.
 */
#include "fight/projektil.h"

#include "flight/line.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace kes {

void Projektil::Created() {
    if (Entity* player = GetScene().FindWithTag("Player")) {
        if (Line* line = player->GetComponent<Line>()) {
            // Hrac::Vystrel spawns the shot at the rocket's position, so this sum equals the one
            // Hrac::Let launches with.
            const Vec3 v = GetEntity().Position() + line->GetVector();
            if (auto* body = GetEntity().GetComponent<Rigidbody2D>())
                body->Velocity(Vec2{v.x, v.y} * rychlost);
        }
    }
    StartRoutine(ProjektilRutina());
}

Routine Projektil::ProjektilRutina() {
    co_await WaitSeconds{1.2f};
    GetScene().Destroy(GetEntity());
}

}  // namespace kes
