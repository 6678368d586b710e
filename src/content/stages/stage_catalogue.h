// The course's level design: every stage the generator can lay out, as data. A stage is a few
// rows of hazards at heights within the stage, each row still or moving by one of the obstacle
// motions, plus the places its reward star may take (one is picked per copy).
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace kes {

class Entity;
class Scene;

struct StageRow {
    enum class Kind {
        Still,       // bars standing at xs
        Pair,        // two bars sweeping in opposite directions (PohybPrekazek)
        Slider,      // one bar sliding about its start (Prekazka6)
        RandomPair,  // two bars at random speeds (Prekazka8)
    };
    Kind kind = Kind::Still;
    float y = 0;            // height within the stage
    float length = 1;       // bar length (a mine's diameter)
    std::vector<float> xs;  // start x of each part
    float speed = 0;  // Pair: speed of the first part; Slider: start speed; RandomPair: top speed
    bool mines = false;  // round spiked mines instead of bars
};

struct StageDef {
    std::string name;
    std::vector<StageRow> rows;
    // Where the reward star may sit; one placement is shown per copy.
    std::vector<std::vector<Vec2>> stars;
};

// The gentle stages of a round's first points.
const std::vector<StageDef>& StartStages();
// The catalogue: entry 1 is the tutorial's, 6 to 12 the middle band, 12 on the hard band.
const std::vector<StageDef>& CatalogueStages();

// Builds one stage template (root tagged "Prekazka_rodic") from its definition; star is the
// star template copied into each reward placement.
Entity& BuildStageTemplate(Scene& scene, const StageDef& def, const Entity& star);

}  // namespace kes
