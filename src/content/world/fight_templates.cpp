// The fight's templates: enemy ships with their health bars, beams, effects and dropped stars,
// the miss detector, the EMP's homing missile and the enemy shot, and the miss effect.
#include "content/art/game_art.h"
#include "content/art/palette.h"
#include "content/layers.h"
#include "content/tuning.h"
#include "content/world/world_parts.h"
#include "course/generovani_objektu.h"
#include "fight/enemy_projektil.h"
#include "fight/enemy_ship.h"
#include "fight/enemy_ship_child.h"
#include "fight/fight.h"
#include "fight/power_up_system.h"
#include "fight/projektil.h"
#include "fight/raketa.h"
#include "fight/star_enemy_ship.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace kes {

namespace {
// The sparks where a shot hits a ship that survives it.
Entity& HitEffect(Scene& scene) {
    Entity& e = scene.CreateTemplate("Zasah");
    Burst(e, 12, 1.0f, 2.5f, 0.4f, palette::kFlame);
    return e;
}

// An enemy ship: the outer entity (the rocket crashes into it, missiles steer at it) carries the
// body, whose outline is what shots hit, the beam below the body and the health bar above.
Entity& ShipTemplate(Scene& scene, const RocketTemplates& effects, Entity& zasah, Entity& star,
                     Entity& enemyShot) {
    Entity& root = scene.CreateTemplate("EnemyShip");
    root.Tag("EnemyShipRodic");
    root.AddComponent<CircleCollider2D>(0.45f);

    Entity& body = scene.CreateEntity("Lod", &root);
    body.Tag("EnemyShip");
    auto look = art::EnemyShipLook(0);
    AddSprite(body, look, layers::kCourse, 2);
    body.AddComponent<PolygonCollider2D>().SetPath(*look);
    auto& ship = body.AddComponent<EnemyShip>();
    for (int i = 0; i < art::kEnemyShipLookCount; ++i) ship.vzhled.push_back(art::EnemyShipLook(i));
    ship.celyObjekt = &root;
    ship.particle = effects.explosion;
    ship.particleVlna = effects.shockWave;
    ship.zasah = &zasah;
    ship.star = &star;
    ship.projektil = &enemyShot;

    Entity& beam = scene.CreateEntity("Paprsek", &body);
    beam.LocalPosition({0, -0.3f, 0});
    beam.LocalScale({EnemyShip::kBeamRest.x, EnemyShip::kBeamRest.y, 1});
    AddSprite(beam, art::Beam(), layers::kCourse, 1).SetColor(Color::Rgb8(140, 230, 255, 170));
    beam.SetActive(false);
    ship.paprsek = &beam;

    // The bar stays level above the ship whatever the ship's attitude.
    Entity& bar = scene.CreateEntity("Bar", &root);
    bar.LocalPosition({-0.45f, 0.62f, 0});
    AddSprite(bar, art::LifeBarBack(), layers::kLabels, 0);
    Entity& fill = scene.CreateEntity("Fill", &bar);
    AddSprite(fill, art::LifeBarFill(), layers::kLabels, 1);
    ship.bar = &bar;
    ship.healthBar = &fill;
    return root;
}

Entity& MissDetector(Scene& scene) {
    Entity& e = scene.CreateTemplate("Miss");
    e.Tag("Miss");
    e.AddComponent<BoxCollider2D>(Vec2{9.0f, 0.3f});
    e.AddComponent<EnemyShipChild>();
    return e;
}

Entity& Missile(Scene& scene) {
    Entity& e = scene.CreateTemplate("Raketa");
    e.Tag("raketa");
    AddSprite(e, art::Missile(), layers::kEffects);
    e.AddComponent<Rigidbody2D>();
    e.AddComponent<CircleCollider2D>(0.12f);
    auto& r = e.AddComponent<Raketa>();
    r.movementSpeed = tuning::kMissileSpeed;
    r.angleChangingSpeed = tuning::kMissileTurn;
    return e;
}

Entity& EnemyShot(Scene& scene) {
    Entity& e = scene.CreateTemplate("EnemyProjektil");
    e.Tag("EnemyProjektil");
    AddSprite(e, art::EnemyShot(), layers::kEffects);
    e.AddComponent<Rigidbody2D>();
    e.AddComponent<CircleCollider2D>(0.1f);
    e.AddComponent<EnemyProjektil>().rychlost = tuning::kEnemyShotSpeed;
    return e;
}

// "MISSED" over the fight, shown by the fight controller after a miss. It rides with the camera.
Entity& MissEffect(Scene& scene) {
    Camera* cam = Camera::Main(scene);
    Entity& e = scene.CreateEntity("MinulEfekt", cam ? &cam->GetEntity() : nullptr);
    e.LocalPosition({0, 2.6f, 10});
    auto& label = e.AddComponent<TextLabel>("MISSED");
    label.CharacterSize(0.7f);
    label.SetColor(palette::kHazardHot);
    label.Style(FontStyle::Bold);
    label.SortingLayer(layers::kEffects);
    e.SetActive(false);
    return e;
}
}  // namespace

void BuildFightTemplates(Scene& scene, Entity& manager, Entity& rocket,
                         const RocketTemplates& effects) {
    Entity& dropped = BuildStarTemplate(scene, "StarLodi");
    dropped.AddComponent<StarEnemyShip>().rychlost = tuning::kDroppedStarSpeed;
    Entity& enemyShot = EnemyShot(scene);
    auto& generator = *manager.GetComponent<GenerovaniObjektu>();
    generator.enemyShip = &ShipTemplate(scene, effects, HitEffect(scene), dropped, enemyShot);
    generator.miss = &MissDetector(scene);

    auto& fight = *manager.GetComponent<Fight>();
    fight.particleMinul = &MissEffect(scene);

    auto& power = *rocket.GetComponent<PowerUpSystem>();
    power.manager = &manager;
    power.raketa = &Missile(scene);
    if (effects.projectile)
        if (auto* shot = effects.projectile->GetComponent<Projektil>())
            shot->rychlost = tuning::kShotSpeed;
}

}  // namespace kes
