/*
 * Combines two motions: the body's downward velocity, set once in Created, and a step towards the
 * rocket in each Update.
 */
#include "fight/enemy_projektil.h"

#include "platform/core/math.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace kes {

void EnemyProjektil::Created() {
    hrac = GetScene().FindWithTag("Player");
    if (auto* body = GetEntity().GetComponent<Rigidbody2D>())
        body->Velocity(Vec2{0, -1} * rychlost);
    StartRoutine(ProjektilRutina());
}

Routine EnemyProjektil::ProjektilRutina() {
    co_await WaitSeconds{1.2f};
    GetScene().Destroy(GetEntity());
}

// At speed 3 a 0.02 s frame moves it 0.06 units closer; without a rocket the body's velocity alone
// carries it.
void EnemyProjektil::Update() {
    Entity* rocket = hrac.Get();
    if (!rocket) return;
    GetEntity().Position(
        MoveTowards(GetEntity().Position(), rocket->Position(), rychlost * GetScene().DeltaTime()));
}

}  // namespace kes
