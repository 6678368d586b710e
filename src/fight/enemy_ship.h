// An enemy ship of a fight stage: three lives (four from score 16), one lost per shot; the last
// one destroys the ship and counts it toward the fight. The beam, the health bar and the
// destruction effects come with the fight's own issue of work.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"

namespace kes {

class Collider2D;

class EnemyShip : public ComponentBase<EnemyShip> {
public:
    // Lives from the score: 4 from 16 on, else 3.
    void Start() override;
    // A shot ("Projektil") costs a life; a homing missile ("raketa") destroys at once.
    void TriggerEnter(Collider2D& other) override;
    // Destroys the ship (its outer entity) and counts it toward the fight.
    void Znicit();

    // The ship's outer entity, tagged "EnemyShipRodic".
    EntityRef rodic;
    int zivoty = 3;

private:
    bool znicena_ = false;
};

}  // namespace kes
