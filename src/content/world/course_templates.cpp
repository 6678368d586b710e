// Everything the course generator copies onto the course.
#include <string>

#include "content/art/game_art.h"
#include "content/art/palette.h"
#include "content/art/planet_art.h"
#include "content/layers.h"
#include "content/stages/stage_catalogue.h"
#include "content/tuning.h"
#include "content/world/world_parts.h"
#include "course/attract.h"
#include "course/generovani_objektu.h"
#include "planets/planeta_script.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace kes {

namespace {
// A floating label marking the score where the rocket lands. Its small collider is only for the
// sweeper, which removes the label once it scrolls out of view.
Entity& ScoreLabel(Scene& scene, const char* name, Color color, float size) {
    Entity& e = scene.CreateTemplate(name);
    e.Tag("Score");
    auto& label = e.AddComponent<TextLabel>("0");
    label.CharacterSize(size);
    label.SetColor(color);
    label.Style(FontStyle::Bold);
    label.SortingLayer(layers::kLabels);
    e.AddComponent<BoxCollider2D>(Vec2{0.6f, 0.3f});
    return e;
}

// The coin bonus stage: a diamond of stars that home in on the rocket.
Entity& CoinBonus(Scene& scene, const Entity& star) {
    Entity& root = scene.CreateTemplate("CoinBonus");
    root.Tag("bonusCoin");
    root.AddComponent<BoxCollider2D>(Vec2{7.0f, 0.1f});
    const Vec2 spots[] = {{0, 0.9f}, {-0.6f, 0.45f},  {0.6f, 0.45f},  {-1.2f, 0}, {0, 0},
                          {1.2f, 0}, {-0.6f, -0.45f}, {0.6f, -0.45f}, {0, -0.9f}};
    for (Vec2 p : spots) {
        Entity& s = scene.Instantiate(star, &root);
        s.LocalPosition({p.x, p.y, 0});
        s.AddComponent<Attract>().rychlost = tuning::kStarAttract;
    }
    return root;
}

// A found planet: it takes one of the seven looks when it shows, and a burst of sparks in the
// look's colour marks the find.
Entity& Planet(Scene& scene) {
    Entity& e = scene.CreateTemplate("Planeta");
    e.Tag("Planeta");
    AddSprite(e, art::PlanetArt(0), layers::kCourse, -1);
    e.AddComponent<CircleCollider2D>(0.7f);
    auto& script = e.AddComponent<PlanetaScript>();
    for (int i = 0; i < art::kPlanetArtCount; ++i) {
        script.vzhled.push_back(art::PlanetArt(i));
        script.barvy.push_back(art::PlanetArtColor(i));
    }
    ParticleSystem& sparks = Burst(e, 40, 0.6f, 2.2f, 1.4f, art::PlanetArtColor(0));
    script.objevParticle = &sparks;
    return e;
}

}  // namespace

void BuildCourseTemplates(Scene& scene, GenerovaniObjektu& generator, Entity& star) {
    generator.scoreText = &ScoreLabel(scene, "ScoreText", palette::kInkDim, 0.5f);
    generator.scoreRecordText = &ScoreLabel(scene, "ScoreRecordText", palette::kRecord, 0.62f);
    generator.coinBonusStage = &CoinBonus(scene, star);
    generator.planeta = &Planet(scene);
    for (const StageDef& def : StartStages())
        generator.seznamObjektuStart.push_back(&BuildStageTemplate(scene, def, star));
    for (const StageDef& def : CatalogueStages())
        generator.seznamObjektu.push_back(&BuildStageTemplate(scene, def, star));
}

}  // namespace kes
