// Daily rewards. This version only opens and closes the daily-reward screen; the reward strip,
// the day track and the countdown come with the rewards themselves.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class DenniOdmeny : public ComponentBase<DenniOdmeny> {
public:
    // The menu's daily-reward button: the click, then the screen shows.
    void Tlacitko();
    // The screen's close control and the back key: the click, the screen hidden, and the
    // screen controller's daily flag cleared.
    void Close();

    EntityRef daily;  // the daily-reward screen
};

}  // namespace kes
