// Plays a round without ever crashing into the course: the stage templates' hazards are
// retagged so that touching them does nothing, fights are won with the EMP (give the store a
// stock of them), and a tap is made whenever the gate is open. Everything else (stars, the
// background trigger, the ships and missiles, the sweeper) works as in play, so long runs show
// what the course leaves behind.
#pragma once

#include <string>

#include "course/generovani_objektu.h"
#include "fight/power_up_system.h"
#include "flight/udalosti.h"
#include "platform/scene/entity.h"

namespace kes::test {

inline void Defuse(Entity& e) {
    if (e.Tag() == "Prekazka") e.Tag("Defused");
    for (Entity* child : e.Children()) Defuse(*child);
}

inline void DefuseCourse(GenerovaniObjektu& generator) {
    for (auto& t : generator.seznamObjektuStart) Defuse(*t);
    for (auto& t : generator.seznamObjektu) Defuse(*t);
}

// One frame's worth of play: the EMP when the dialog offers it, else a tap if the round
// accepts one.
inline void GhostTap(Udalosti& udalosti, PowerUpSystem& power) {
    if (power.otevreno && !power.StartPowerUp()) {
        power.Tlacitko();
        return;
    }
    if (udalosti.Tlacitko()) udalosti.Tap();
}

}  // namespace kes::test
