/*
 * Turns the score and two one-shot flags into one stage per Generovat call. A due planet goes
 * before a due coin bonus, the bonus before a fight, and a fight before an ordinary draw; a flag
 * is cleared when used, so a bonus due together with a planet waits for the next call. Stages are
 * placed relative to cil_, which is taken from the rocket's position at that moment. Labels keep
 * their own point: ObnoveniPozic sets it to the rocket and GenerovatScore then adds the flight to
 * it.
 */
#include "course/generovani_objektu.h"

#include <string>

#include "fight/fight.h"
#include "fight/power_up_system.h"
#include "flight/links.h"
#include "flight/round_rules.h"
#include "platform/core/random.h"
#include "platform/device/device.h"
#include "platform/render/text_label.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "progress/saved_keys.h"
#include "progress/score.h"
#include "progress/uspechy.h"

namespace kes {

namespace {
// Tags of everything the generator puts on the course, which a restart clears.
constexpr const char* kCourseTags[] = {"Prekazka_rodic", "Score", "bonusCoin",
                                       "EnemyShipRodic", "Miss",  "Planeta"};
// A score label sits this far below the landing point it marks.
constexpr float kLabelBelow = 1.25f;
constexpr Vec3 kPlanetOffset{0, -1.5f, 0};
constexpr Vec3 kBonusOffset{0, -0.5f, 0};
constexpr Vec3 kMissOffset{0, 0.3f, 0};
constexpr Vec3 kShipRight{2, -0.5f, 0};
constexpr Vec3 kShipLeft{-2, -0.5f, 0};
}  // namespace

void GenerovaniObjektu::Start() {
    // With exactly 13 entries the top band is entry 12 alone; with 12 its range would be empty,
    // and the middle band could draw an index past the end.
    KES_ASSERT(seznamObjektu.size() >= kMinCatalogue,
               "the stage catalogue needs at least 13 entries");
    KES_ASSERT(!seznamObjektuStart.empty(), "the gentle start stages must not be empty");
}

// The lower bound is included and the upper one is not: score 7 gives 6 and 13, so entries 6 to
// 12, while score 12 gives entry 12 up to the last.
void GenerovaniObjektu::Pasmo(int e) {
    score = e;
    if (e <= 3) {
        intervalGenerovaniL = 0;
        intervalGenerovaniP = 6;
    } else if (e <= 11) {
        intervalGenerovaniL = 6;
        intervalGenerovaniP = 13;
    } else {
        intervalGenerovaniL = 12;
        intervalGenerovaniP = static_cast<int>(seznamObjektu.size());
    }
}

// An unset or vanished template places nothing, and the course goes on without it.
void GenerovaniObjektu::Umistit(const EntityRef& sablona, Vec3 kde) {
    if (Entity* t = sablona.Get()) GetScene().Instantiate(*t, kde);
}

void GenerovaniObjektu::Generovat() {
    const int e = Need<Score>(GetEntity()).GetScore();
    Pasmo(e);
    const Vec3 rocket = player->Position();
    cil_ = {rocket.x, rocket.y + kStageAhead, 0};
    if (generovatPlanetu_) {
        Umistit(planeta, cil_ + kPlanetOffset);
        generovatPlanetu_ = false;
        if (auto* u = GetEntity().GetComponent<Uspechy>()) u->KontrolaPlanet(1);
        Set(GetStore(), keys::NewPlanet, 1);
    } else if (generovatScoreBonus_) {
        Umistit(coinBonusStage, cil_ + kBonusOffset);
        generovatScoreBonus_ = false;
    } else if (rules::IsFightStage(e)) {
        UmistitLode(e);
    } else {
        Random& random = GetRandom();
        if (e <= 3) {
            const int i = random.Range(0, static_cast<int>(seznamObjektuStart.size()));
            Umistit(seznamObjektuStart[static_cast<size_t>(i)], cil_);
        } else {
            const int i = random.Range(intervalGenerovaniL, intervalGenerovaniP);
            Umistit(seznamObjektu[static_cast<size_t>(i)], cil_);
        }
    }
}

// A fight stage: the EMP is offered, one ship at score 5, two at 10, three from 15 on, and the
// miss detector just above them.
void GenerovaniObjektu::UmistitLode(int e) {
    if (auto* power = player->GetComponent<PowerUpSystem>()) {
        power->StartPowerUp(false);
        power->Otevrit();
    }
    Fight& fight = Need<Fight>(GetEntity());
    if (e <= 8) {
        Umistit(enemyShip, cil_);
        // Has to equal the number of ships placed, here and in the other branches, because
        // Fight::Increment ends the fight only when its count is exactly this.
        fight.Cil(1);
        if (auto* u = GetEntity().GetComponent<Uspechy>()) u->PrvniKontakt();
    } else if (e <= 13) {
        Umistit(enemyShip, cil_ + kShipRight);
        Umistit(enemyShip, cil_ + kShipLeft);
        fight.Cil(2);
    } else {
        Umistit(enemyShip, cil_ + kShipRight);
        Umistit(enemyShip, cil_ + kShipLeft);
        Umistit(enemyShip, cil_);
        fight.Cil(3);
    }
    // Stands 0.3 above the landing point, higher than the middle ship at 0 and the side ships at
    // -0.5, so a shot from below meets the ships' height first.
    Umistit(miss, cil_ + kMissOffset);
}

void GenerovaniObjektu::ObnoveniPozic() {
    const Vec3 p = player->Position();
    vyslednaPoziceScore = {p.x, p.y, 0};
}

// Call ObnoveniPozic before each call, or the 1.25 drop and the earlier flights add up. From a
// rocket at y 9, a flight of 4.5 puts the label at 9 + 4.5 - 1.25 = 12.25.
void GenerovaniObjektu::GenerovatScore(Vec3 cil) {
    vyslednaPoziceScore += Vec3{cil.x, cil.y - kLabelBelow, cil.z};
    // The point has already moved by now; a pending planet only suppresses the label.
    if (generovatPlanetu_) return;
    auto& s = Need<Score>(GetEntity());
    score = s.GetScore();
    Entity* sablona = (s.best ? scoreRecordText : scoreText).Get();
    if (!sablona) return;
    // The number is written into the template first, so the copy made next already carries it.
    if (auto* label = sablona->GetComponent<TextLabel>()) label->Text(std::to_string(score));
    GetScene().Instantiate(*sablona, vyslednaPoziceScore);
}

void GenerovaniObjektu::GenerovatTutorialPrekazku() {
    const Vec3 rocket = player->Position();
    cil_ = {rocket.x, rocket.y + kStageAhead, 0};
    Umistit(seznamObjektu[1], cil_);
}

void GenerovaniObjektu::RestartPrekazek() {
    generovatPlanetu_ = false;
    for (const char* tag : kCourseTags)
        for (Entity* e : GetScene().FindAllWithTag(tag)) GetScene().Destroy(*e);
}

void GenerovaniObjektu::RestartScore() {
    auto labels = GetScene().FindAllWithTag("Score");
    if (labels.empty()) {
        GetDevice().DebugLog("Vyjimka - restart score ukazatelu");
        return;
    }
    // Takes the last entry as the newest, so it relies on the order in which the scene lists the
    // labels.
    GetScene().Destroy(*labels.back());
}

}  // namespace kes
