// The main camera's rig: eases the view toward a point a little above the rocket and zooms (the
// orthographic size) to a new size over one second when asked. Needs a Camera on its entity.
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class NastaveniKamery : public ComponentBase<NastaveniKamery> {
public:
    // Offset 0.8, follow rate 1.5.
    void Created() override;
    // Follow and zoom, after everything has moved this frame.
    void LateUpdate() override;

    // Starts a one-second zoom from the current size to the given one (positive; bad sizes are
    // logged and ignored).
    void SetZmena(float size);

    // Extra height of the view centre above the rocket.
    float Offset() const { return offset_; }
    void Offset(float value) { offset_ = value; }
    // Fraction of the way to the target covered per second of frame time.
    float Rychlost() const { return rychlost_; }
    void Rychlost(float value) { rychlost_ = value; }

    EntityRef hrac;           // the rocket
    Vec3 cil;                 // where the camera heads this frame
    float vzdalenost = 5;     // size when the current zoom began
    float vzdalenostCil = 5;  // size the zoom ends on
    float doba = 0;           // seconds since the current zoom began

private:
    float offset_ = 0;
    float rychlost_ = 0;
};

}  // namespace kes
