// An enemy ship of a fight stage: lives shown by a health bar, hits from the rocket's shots and
// missiles, a beam that seizes the rocket after a miss, and its destruction with its effects and,
// half the time, two dropped stars.
//
// The health bar's fill is an entity whose x scale is its width (1 = the full bar); the beam is
// an entity whose scale is its size, pointing down from the ship.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Animator;
class Collider2D;
class Sprite;

class EnemyShip : public ComponentBase<EnemyShip> {
public:
    // Lives from the score (4 from 16 on, else 3), the bar's share of a life, a random look and
    // its outline as the collider.
    void Start() override;
    // Grows the beam toward the rocket while it seizes it.
    void Update() override;
    // A shot costs a life; a missile destroys at once.
    void TriggerEnter(Collider2D& other) override;
    // Destroys the ship, counts it toward the fight and leaves its effects (and maybe stars).
    void Znicit();
    // This ship seizes the rocket: the beam turns on it and pulls it in 0.6 s later.
    void Minul();
    // Lets go: beam off and back to its resting size, ship and beam upright.
    void Restart();

    bool Papr() const { return papr_; }
    void Papr(bool value) { papr_ = value; }

    int zivoty = 3;
    float rychlost = 0;
    float kousek = 0;
    EntityRef celyObjekt;
    Ref<Animator> animator;
    EntityRef particle;
    EntityRef particleVlna;
    EntityRef projektil;
    EntityRef zasah;
    EntityRef bar;
    EntityRef healthBar;
    float velikost = 0;
    std::vector<std::shared_ptr<Sprite>> vzhled;
    EntityRef star;
    EntityRef paprsek;
    Vec3 cil;
    EntityRef manager;
    EntityRef hrac;

    // The beam's size at rest (width, height), in the beam's scale.
    static constexpr Vec2 kBeamRest{1.414f, 0.142f};

private:
    Routine Zmena(float doba);
    Routine Pritah();
    void Efekt(const EntityRef& sablona, Vec3 kde, float zivot);
    float BarWidth() const;
    void BarWidth(float width);

    bool papr_ = false;
    bool znicena_ = false;
};

}  // namespace kes
