// The builders the game scene is assembled from, one per part of the scene.
#pragma once

#include <memory>

#include "platform/scene/handle.h"

namespace kes {

class Entity;
class Scene;
class GenerovaniObjektu;
class Hrac;
class Nastaveni;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
struct Color;

// Effect and shot templates the rocket spawns.
struct RocketTemplates {
    Entity* explosion = nullptr;
    Entity* shockWave = nullptr;
    Entity* pickup = nullptr;
    Entity* projectile = nullptr;
};

// The three sound sources of the settings component (effects, engine, music) and their clips.
void BuildSounds(Scene& scene, Nastaveni& nastaveni);
// A sprite on e: what it shows, its sorting layer and its order within the layer.
SpriteRenderer& AddSprite(Entity& e, std::shared_ptr<Sprite> look, int layer, int order = 0);
// A one-shot burst of soft sparks on e: count of them, thrown out at speedMin..speedMax, living
// up to life seconds, fading out.
ParticleSystem& Burst(Entity& e, int count, float speedMin, float speedMax, float life, Color c);
// A star template, collected by the rocket.
Entity& BuildStarTemplate(Scene& scene, const char* name = "Star");
RocketTemplates BuildRocketTemplates(Scene& scene);
// The rocket (tag "Player") with its aim line, marker, trail, wave effect and tutorial hints.
Entity& BuildRocket(Scene& scene, Entity& manager, const RocketTemplates& templates);
// The main camera with its follow rig and the two parallax dust layers; returns the camera.
Entity& BuildCamera(Scene& scene, Entity& rocket);
// Every template the course generator copies, and both stage lists, set on the generator.
void BuildCourseTemplates(Scene& scene, GenerovaniObjektu& generator, Entity& star);
// The fight's templates (enemy ships with their effects and dropped stars, the miss detector,
// the homing missile, the enemy shot) and the miss effect, wired into the generator, the fight
// and the rocket's power-ups.
void BuildFightTemplates(Scene& scene, Entity& manager, Entity& rocket,
                         const RocketTemplates& effects);
// The background canvas, its two panels and the leapfrog trigger, wired into the manager's BG.
void BuildBackground(Scene& scene, Entity& manager, Entity& rocket);
// The screens canvas: the main menu (shown), the game screen, the game-over screen, the
// second-chance banner and the dialogs (hidden), wired into the manager's components.
Entity& BuildScreens(Scene& scene, Entity& manager, Entity& rocket);

}  // namespace kes
