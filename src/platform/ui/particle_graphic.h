// Shows the ParticleSystem of its own entity among interface widgets, so an effect can sit on a
// screen in front of the world: the system's local space is read as the widget's own units
// around its pivot (particle sizes too), and its own drawing in the world is switched off. The
// system must simulate in its local space. It never takes touches.
#pragma once

#include "platform/scene/component.h"
#include "platform/ui/graphic.h"

namespace kes {

class ParticleGraphic : public ComponentBase<ParticleGraphic>, public Graphic {
public:
    ParticleGraphic() : Graphic(false) {}

    // Switches the system's world drawing off (it asserts that the system is there).
    void Created() override;
    void Paint(UiPainter& painter, const UiFrame& frame, Color color) const override;
};

}  // namespace kes
