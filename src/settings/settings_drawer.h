// The settings drawer of the main menu. The drawer is closed whenever the menu comes back,
// whatever it was when the menu left, so the settings component's idea of the next press has to
// start over with it.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Nastaveni;

class SettingsDrawer : public ComponentBase<SettingsDrawer> {
public:
    // The next press of the settings button opens the drawer.
    void OnEnable() override;

    Ref<Nastaveni> settings;
};

}  // namespace kes
