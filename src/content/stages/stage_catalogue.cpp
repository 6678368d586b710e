#include "content/stages/stage_catalogue.h"

#include "content/art/game_art.h"
#include "content/layers.h"
#include "content/tuning.h"
#include "course/pohyb_prekazek.h"
#include "course/prekazka.h"
#include "course/prekazka6.h"
#include "course/prekazka8.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace kes {

namespace {
using Kind = StageRow::Kind;

StageRow Still(float y, float length, std::vector<float> xs) {
    return {Kind::Still, y, length, std::move(xs), 0, false};
}
StageRow Mines(float y, float diameter, std::vector<float> xs) {
    return {Kind::Still, y, diameter, std::move(xs), 0, true};
}
StageRow Pair(float y, float length, float x1, float x2, float speed, bool mines = false) {
    return {Kind::Pair, y, length, {x1, x2}, speed, mines};
}
StageRow Slide(float y, float length, float x, float speed, bool mines = false) {
    return {Kind::Slider, y, length, {x}, speed, mines};
}
StageRow Random2(float y, float length, float x1, float x2, float topSpeed) {
    return {Kind::RandomPair, y, length, {x1, x2}, topSpeed, false};
}

// Read with the geometry of a flight in mind (see tuning.h): the rocket crosses a stage's
// centre line 4.5 x tan(aim) to the side of where it rests, at most 2.6 units, about 0.7 s after
// the tap. Rows sit at heights -0.35, 0 and 0.35 so a stage never reaches past
// kStageHalfHeight.
const std::vector<StageDef> kStart = {
    {"Brana", {Still(0, 2.2f, {-2.3f, 2.3f})}, {{{0, 0}}, {{0, 0.45f}}}},
    {"Ostruvek", {Still(0, 1.6f, {0})}, {{{-1.7f, 0}}, {{1.7f, 0}}}},
    {"Kyvadlo", {Slide(0, 1.6f, 0, 0.9f)}, {{{-2.1f, 0}}, {{2.1f, 0}}}},
    {"Dvere", {Pair(0, 1.2f, -1.6f, 1.6f, 0.9f)}, {{{0, 0.4f}}, {{-1.6f, -0.4f}}}},
};

const std::vector<StageDef> kCatalogue = {
    // 0 to 5: gentle, never drawn at random; 1 is the first stage a new player meets, its gap
    // straight ahead of the tutorial's fixed aim.
    {"Siroka brana", {Still(0, 2.0f, {-2.4f, 2.4f})}, {{{0, 0}}}},
    {"Prvni brana", {Still(0, 2.4f, {-2.3f, 2.3f})}, {{{0, 0}}}},
    {"Ostruvek", {Still(0, 1.6f, {0})}, {{{-1.7f, 0}}, {{1.7f, 0}}}},
    {"Kyvadlo", {Slide(0, 1.6f, 0, 0.9f)}, {{{-2.1f, 0}}, {{2.1f, 0}}}},
    {"Dvere", {Pair(0, 1.2f, -1.6f, 1.6f, 0.9f)}, {{{0, 0.4f}}}},
    {"Dve brany",
     {Still(-0.35f, 2.2f, {-2.3f, 2.3f}), Still(0.35f, 2.2f, {-2.3f, 2.3f})},
     {{{0, 0}}}},
    // 6 to 12: the middle band, moving parts at moderate speeds.
    {"Dvojice",
     {Pair(0, 1.5f, -1.4f, 1.4f, 1.5f)},
     {{{0, 0.4f}}, {{-2.0f, -0.4f}}, {{2.0f, -0.4f}}}},
    {"Posuvnik",
     {Slide(0, 2.0f, 0, 1.5f), Still(0, 0.8f, {-2.9f, 2.9f})},
     {{{-1.8f, 0.4f}}, {{1.8f, 0.4f}}}},
    {"Nahodna dvojice", {Random2(0, 1.5f, -2.0f, 0.4f, 2.6f)}, {{{0, 0.4f}}, {{1.5f, -0.4f}}}},
    {"Schody",
     {Still(-0.35f, 1.6f, {-1.3f}), Slide(0.35f, 1.6f, 0.9f, 1.3f)},
     {{{1.4f, -0.35f}}, {{-1.2f, 0.35f}}}},
    {"Miny",
     {Mines(0, 0.6f, {-1.6f, 1.6f}), Slide(0, 0.6f, 0, 1.6f, true)},
     {{{-0.8f, 0.35f}}, {{0.8f, 0.35f}}}},
    {"Nuzky",
     {Pair(-0.35f, 1.4f, -2.4f, 2.4f, 1.8f), Still(0.35f, 1.0f, {0})},
     {{{-1.2f, 0.35f}}, {{1.2f, 0.35f}}}},
    {"Dve posuvne",
     {Slide(-0.35f, 1.8f, -0.6f, 1.8f), Slide(0.35f, 1.8f, 0.6f, -1.8f)},
     {{{0, 0}}, {{-2.2f, 0}}}},
    // 13 on: the hard band, faster parts, two rows, narrower gaps.
    {"Zuby", {Pair(0, 1.8f, -1.0f, 1.0f, 2.6f)}, {{{0, 0.42f}}, {{-2.4f, 0.4f}}}},
    {"Dvojita dvojice",
     {Pair(-0.35f, 1.6f, -2.2f, 2.2f, 2.4f), Pair(0.35f, 1.6f, -0.4f, 0.4f, 2.4f)},
     {{{0, 0}}}},
    {"Rychly posuvnik",
     {Slide(0, 2.4f, 0, 2.8f), Still(0, 1.0f, {-2.8f, 2.8f})},
     {{{-1.9f, 0.4f}}, {{1.9f, 0.4f}}}},
    {"Nahodne rady",
     {Random2(-0.35f, 1.8f, -1.6f, 1.0f, 3.2f), Random2(0.35f, 1.8f, -1.0f, 1.6f, 3.2f)},
     {{{0, 0}}}},
    {"Minove pole",
     {Pair(-0.3f, 0.6f, -1.2f, 1.2f, 3.0f, true), Mines(0.3f, 0.6f, {-2.2f, 0, 2.2f})},
     {{{-1.1f, 0.3f}}, {{1.1f, 0.3f}}}},
    {"Uzka brana",
     {Still(-0.3f, 2.4f, {-2.15f, 2.15f}), Slide(0.35f, 0.9f, 0, 1.4f)},
     {{{0, -0.3f}}}},
    {"Zebrik",
     {Slide(-0.4f, 1.4f, -0.8f, 2.2f), Slide(0, 1.4f, 0.8f, -2.2f), Slide(0.4f, 1.4f, -0.8f, 2.2f)},
     {{{1.9f, 0}}, {{-1.9f, 0}}}},
    {"Vir", {Pair(0, 2.2f, -0.4f, 0.4f, 3.2f)}, {{{0, 0.42f}}}},
    {"Kridla",
     {Random2(0, 1.8f, -2.2f, 0.8f, 3.6f), Mines(0.38f, 0.5f, {-2.6f, 2.6f})},
     {{{0, 0.4f}}}},
};

Entity& Hazard(Scene& scene, Entity& parent, float x, float length, bool mine) {
    Entity& e = scene.CreateEntity(mine ? "Mina" : "Tyc", &parent);
    e.Tag("Prekazka");
    e.LocalPosition({x, 0, 0});
    auto& sprite = e.AddComponent<SpriteRenderer>();
    sprite.SortingLayer(layers::kCourse);
    if (mine) {
        sprite.SetSprite(art::HazardMine(length / 2));
        // The spikes' tips are not deadly: a graze past them reads as a near miss, not a crash.
        e.AddComponent<CircleCollider2D>().Radius(length * 0.4f);
    } else {
        sprite.SetSprite(art::HazardBar(length, tuning::kBarThickness));
        e.AddComponent<BoxCollider2D>(Vec2{length, tuning::kBarThickness});
    }
    return e;
}

void BuildRow(Scene& scene, Entity& root, const StageRow& row) {
    switch (row.kind) {
        case Kind::Still: {
            Entity& r = scene.CreateEntity("Rada", &root);
            r.LocalPosition({0, row.y, 0});
            for (float x : row.xs) Hazard(scene, r, x, row.length, row.mines);
            break;
        }
        case Kind::Pair: {
            Entity& r = scene.CreateEntity("Dvojice", &root);
            r.LocalPosition({0, row.y, 0});
            auto& pair = r.AddComponent<PohybPrekazek>();
            pair.objekt1 = &Hazard(scene, r, row.xs.at(0), row.length, row.mines);
            pair.objekt2 = &Hazard(scene, r, row.xs.at(1), row.length, row.mines);
            pair.rychlost = row.speed;
            break;
        }
        case Kind::Slider: {
            // The anchor marks the centre the part slides about.
            Entity& anchor = scene.CreateEntity("Stred", &root);
            anchor.LocalPosition({row.xs.at(0), row.y, 0});
            Entity& part = Hazard(scene, anchor, 0, row.length, row.mines);
            auto& slide = part.AddComponent<Prekazka6>();
            slide.speed = row.speed;
            slide.zabaleni = &anchor;
            break;
        }
        case Kind::RandomPair: {
            Entity& r = scene.CreateEntity("Nahodna", &root);
            r.LocalPosition({0, row.y, 0});
            auto& pair = r.AddComponent<Prekazka8>();
            pair.objekt = &Hazard(scene, r, row.xs.at(0), row.length, row.mines);
            pair.objekt1 = &Hazard(scene, r, row.xs.at(1), row.length, row.mines);
            pair.zabaleni = &r;
            pair.spd = row.speed;
            break;
        }
    }
}
}  // namespace

const std::vector<StageDef>& StartStages() {
    return kStart;
}
const std::vector<StageDef>& CatalogueStages() {
    return kCatalogue;
}

Entity& BuildStageTemplate(Scene& scene, const StageDef& def, const Entity& star) {
    Entity& root = scene.CreateTemplate(def.name);
    root.Tag("Prekazka_rodic");
    // A thin line across the stage so the sweeper takes the whole stage in one contact, not
    // only its parts (which would leave the empty root behind).
    root.AddComponent<BoxCollider2D>(Vec2{7.0f, 0.1f});
    for (const StageRow& row : def.rows) BuildRow(scene, root, row);
    auto& reward = root.AddComponent<Prekazka>();
    for (const auto& placement : def.stars) {
        Entity& option = scene.CreateEntity("Odmena", &root);
        for (Vec2 p : placement) {
            Entity& s = scene.Instantiate(star, &option);
            s.LocalPosition({p.x, p.y, 0});
        }
        option.SetActive(false);
        reward.odmena.push_back(&option);
    }
    return root;
}

}  // namespace kes
