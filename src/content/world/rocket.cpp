// The rocket, its aim line, its trail and its effects.
#include "content/art/game_art.h"
#include "content/art/palette.h"
#include "content/art/ship_art.h"
#include "content/layers.h"
#include "content/tuning.h"
#include "content/world/world_parts.h"
#include "fight/power_up_system.h"
#include "fight/projektil.h"
#include "flight/hrac.h"
#include "flight/line.h"
#include "flight/shock_wave.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "workshop/vzhleda_bonusy.h"

namespace kes {

ParticleSystem& Burst(Entity& e, int count, float speedMin, float speedMax, float life, Color c) {
    ParticleSettings ps;
    ps.duration = 1;
    ps.looping = false;
    ps.rateOverTime = 0;
    ps.bursts = {{0, count}};
    ps.startLifetime = {life * 0.6f, life};
    ps.startSpeed = {speedMin, speedMax};
    ps.startSize = {0.06f, 0.16f};
    ps.startColor = c;
    ps.shape = ParticleShape::Circle;
    ps.radius = 0.1f;
    ps.simulationSpace = SimulationSpace::World;
    ps.colorOverLifetime = true;
    auto& system = e.AddComponent<ParticleSystem>(ps);
    system.SetSprite(art::SoftDot());
    system.SortingLayer(layers::kEffects);
    return system;
}

SpriteRenderer& AddSprite(Entity& e, std::shared_ptr<Sprite> look, int layer, int order) {
    auto& sprite = e.AddComponent<SpriteRenderer>();
    sprite.SetSprite(std::move(look));
    sprite.SortingLayer(layer);
    sprite.OrderInLayer(order);
    return sprite;
}

Entity& BuildStarTemplate(Scene& scene, const char* name) {
    Entity& star = scene.CreateTemplate(name);
    star.Tag("Star");
    AddSprite(star, art::StarPickup(), layers::kCourse, 1);
    star.AddComponent<CircleCollider2D>(0.24f);
    return star;
}

RocketTemplates BuildRocketTemplates(Scene& scene) {
    RocketTemplates t;
    t.explosion = &scene.CreateTemplate("Exploze");
    Burst(*t.explosion, 40, 1.0f, 3.2f, 0.9f, palette::kHazardHot);

    t.shockWave = &scene.CreateTemplate("Vlna");
    AddSprite(*t.shockWave, art::ShockRing(), layers::kEffects);
    t.shockWave->AddComponent<ShockWave>();

    t.pickup = &scene.CreateTemplate("StarEfekt");
    Burst(*t.pickup, 14, 0.6f, 1.6f, 0.5f, palette::kStar);

    t.projectile = &scene.CreateTemplate("Projektil");
    t.projectile->Tag("Projektil");
    AddSprite(*t.projectile, art::Projectile(), layers::kEffects);
    t.projectile->AddComponent<Rigidbody2D>();
    t.projectile->AddComponent<CircleCollider2D>(0.12f);
    t.projectile->AddComponent<Projektil>();
    return t;
}

namespace {

// The aim line turns about the rocket; the marker sits on it behind the rocket, so the launch
// vector (rocket minus marker) points along the line. Both lie under the screens canvas when the
// shop draws it in camera space (there only the rocket stands in front of it).
void BuildAim(Scene& scene, Entity& rocket, Line& line) {
    Entity& aim = scene.CreateEntity("Miridlo", &rocket);
    AddSprite(aim, art::AimLine(tuning::kAimLineLength), layers::kRocket,
              layers::kUnderScreens - 1);
    aim.Rotation(0);
    Entity& marker = scene.CreateEntity("Pozice", &aim);
    marker.LocalPosition({0, -tuning::kMarkerDistance, 0});
    AddSprite(marker, art::AimMarker(), layers::kRocket, layers::kUnderScreens - 1);
    line.miridlo = &aim;
    line.pozice = &marker;
}

// The trail streams from the nozzle, behind the nose (the sprite's lower left).
Entity& BuildTrail(Scene& scene, Entity& rocket) {
    Entity& trail = scene.CreateEntity("Trail", &rocket);
    trail.LocalPosition({-0.22f, -0.22f, 0});
    trail.LocalRotation(135);
    ParticleSettings ts;
    ts.rateOverTime = 45;
    ts.startLifetime = {0.35f, 0.6f};
    ts.startSpeed = {0.6f, 1.2f};
    ts.startSize = {0.05f, 0.13f};
    ts.startColor = palette::kFlame;
    ts.coneAngle = 12;
    ts.simulationSpace = SimulationSpace::World;
    ts.colorOverLifetime = true;
    auto& trailSystem = trail.AddComponent<ParticleSystem>(ts);
    trailSystem.SetSprite(art::SoftDot());
    trailSystem.SortingLayer(layers::kRocket);
    trail.SetActive(false);
    return trail;
}

// The wave played when a continued round resumes: a ring of motes pushed outward at once.
ParticleSystem& BuildContinueWave(Scene& scene, Entity& rocket) {
    Entity& wave = scene.CreateEntity("VlnaEfekt", &rocket);
    auto& waveSystem = Burst(wave, 36, 2.4f, 2.6f, 0.7f, palette::kInk);
    ParticleSettings ws = waveSystem.Settings();
    ws.playOnAwake = false;
    ws.radius = 0.3f;
    waveSystem.Settings(ws);
    return waveSystem;
}

// Tutorial hints: the path straight ahead and the invitation to tap. They stand upright
// whatever the rocket's attitude while they show (it rests at 45 degrees then).
void BuildTutorialHints(Scene& scene, Entity& rocket, Hrac& hrac) {
    Entity& guide = scene.CreateEntity("TutorialLine", &rocket);
    guide.LocalRotation(-45);
    AddSprite(guide, art::AimLine(5.0f), layers::kLabels).SetColor(palette::kStar);
    guide.SetActive(false);
    hrac.tutorialLine = &guide;
    Entity& hint = scene.CreateEntity("Tap", &rocket);
    hint.LocalRotation(-45);
    hint.Position({0, -1.6f, 0});
    auto& hintLabel = hint.AddComponent<TextLabel>("Tap to fly");
    hintLabel.CharacterSize(0.42f);
    hintLabel.SetColor(palette::kInk);
    hintLabel.Style(FontStyle::Bold);
    hint.SetActive(false);
    hrac.tap = &hint;
}

}  // namespace

Entity& BuildRocket(Scene& scene, Entity& manager, const RocketTemplates& templates) {
    Entity& rocket = scene.CreateEntity("Player");
    rocket.Tag("Player");
    rocket.Rotation(45);
    AddSprite(rocket, art::Rocket(), layers::kRocket);
    // Every look the shop offers, by the shop's look numbers.
    auto& looks = rocket.AddComponent<VzhledaBonusy>();
    for (int i = 0; i < art::kShipLookCount; ++i) looks.vzhledy.push_back(art::ShipLook(i));
    rocket.AddComponent<Rigidbody2D>();
    rocket.AddComponent<CircleCollider2D>(tuning::kRocketRadius);

    auto& hrac = rocket.AddComponent<Hrac>();
    auto& line = rocket.AddComponent<Line>();
    rocket.AddComponent<PowerUpSystem>();
    hrac.rychlost = tuning::kLaunchSpeed;
    hrac.gameManager = &manager;
    hrac.particle = templates.explosion;
    hrac.vlna = templates.shockWave;
    hrac.starParticle = templates.pickup;
    hrac.projektil = templates.projectile;
    line.rychlost = tuning::kSwingTime;
    line.maxUhel = tuning::kSwingAmplitude;

    BuildAim(scene, rocket, line);
    hrac.trail = &BuildTrail(scene, rocket);
    hrac.vlnaEfekt = &BuildContinueWave(scene, rocket);
    BuildTutorialHints(scene, rocket, hrac);
    return rocket;
}

}  // namespace kes
