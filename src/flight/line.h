// The aim: swings the visible aim line to and fro along a sine and, while allowed, turns the
// rocket with it; the marker the line carries gives the launch direction.
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Line : public ComponentBase<Line> {
public:
    // The swing step: advances the clock and turns the line (and the rocket) while swinging.
    void Update() override;

    // The current aim angle in degrees; setting turns the line to sin(value) degrees, the value
    // read as radians, and leaves the clock alone.
    float Hodnota() const;
    void Hodnota(float value);
    // The same angle; setting also moves the clock to the value, so the swing resumes from there.
    float StartovaciHodnota() const;
    void StartovaciHodnota(float value);
    // Whether the aim line is active; setting shows or hides it.
    bool Aktivni() const;
    void Aktivni(bool value);

    // The marker's world position negated: add a position to get the vector from the marker to it.
    Vec3 GetVector() const;
    // Starts or stops the swing and shows or hides the line with it.
    void Spusten(bool value);
    // Starts or stops the swing; the line stays as visible as it is.
    void Spusten2(bool value);
    // Whether the rocket turns with the aim.
    void NastaveniRotace(bool value);

    float rychlost = 0.6f;  // seconds per radian of swing phase
    float maxUhel = 40;     // amplitude in degrees
    EntityRef miridlo;      // the visible aim line
    EntityRef pozice;       // the marker on the line, behind the rocket
    bool rotaceHrace = false;
    float casovac = 0;  // swing clock in seconds
    bool spusten = true;

private:
    // maxUhel x sin(casovac / rychlost), or 0 when the scene's values make it meaningless.
    float Angle() const;
    void TurnLine(float degrees);

    mutable bool badSwingLogged_ = false;
};

}  // namespace kes
