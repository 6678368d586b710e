// Achievement checks. Their reports go to the game service once the game has one; until then
// every check is accepted and does nothing, so the callers already make them at the right
// moments.
#pragma once

#include "platform/scene/component.h"

namespace kes {

class Uspechy : public ComponentBase<Uspechy> {
public:
    // The round's score reached a new value.
    void KontrolaSkore(int /*score*/) {}
    // A planet was found on the course.
    void KontrolaPlanet(int /*kolik*/) {}
    // The first fight stage was laid out.
    void PrvniKontakt() {}
    // Stars were spent (positive) or gained (negative).
    void KontrolaPenez(int /*hodnota*/) {}
    // The last part of a buildable ship arrived.
    void KontrolaLodiStavba() {}
    // An enemy ship was destroyed.
    void KontrolaUFO() {}
    // A round was left for the menu.
    void Sphere() {}
};

}  // namespace kes
