// The course generator: at every landing it lays the next stage out 4.5 units above the rocket,
// drawn from the catalogue band of the current score, or a fight, a coin bonus or a planet when
// those are due. It also places the floating score labels and clears the course on restart.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class GenerovaniObjektu : public ComponentBase<GenerovaniObjektu> {
public:
    // The catalogue must be large enough for its three bands.
    void Start() override;

    // Places the next stage ahead of the rocket.
    void Generovat();
    // The label base point goes back to the rocket's position.
    void ObnoveniPozic();
    // Advances the base point by the flight displacement cil and places the score label there.
    void GenerovatScore(Vec3 cil);
    // Places the tutorial's fixed obstacle (catalogue entry 1) ahead of the rocket.
    void GenerovatTutorialPrekazku();
    // Removes every course object; a pending coin bonus stays pending.
    void RestartPrekazek();
    // Removes the newest score label; with none, says so in the debug log.
    void RestartScore();

    Vec3 Cil() const { return cil_; }
    void Cil(Vec3 value) { cil_ = value; }
    bool GenerovatPlanetu() const { return generovatPlanetu_; }
    void GenerovatPlanetu(bool value) { generovatPlanetu_ = value; }
    bool GenerovatScoreBonus() const { return generovatScoreBonus_; }
    void GenerovatScoreBonus(bool value) { generovatScoreBonus_ = value; }

    EntityRef coinBonusStage;
    EntityRef player;
    EntityRef enemyShip;
    EntityRef miss;
    EntityRef planeta;
    Vec3 vyslednaPoziceScore;
    std::vector<EntityRef> seznamObjektuStart;
    std::vector<EntityRef> seznamObjektu;
    EntityRef scoreText;
    EntityRef scoreRecordText;
    int score = 0;
    int intervalGenerovaniL = 0;
    int intervalGenerovaniP = 3;

    // Below this many entries the middle band (6 to 12) would be short.
    static constexpr size_t kMinCatalogue = 13;
    // Every stage stands this far above the rocket's landing point.
    static constexpr float kStageAhead = 4.5f;

private:
    void Pasmo(int e);
    void Umistit(const EntityRef& sablona, Vec3 kde);
    void UmistitLode(int e);

    Vec3 cil_;
    bool generovatPlanetu_ = false;
    bool generovatScoreBonus_ = false;
};

}  // namespace kes
