/*
 * Sets the flag again on every enable; an unset settings reference is skipped.
 */
#include "settings/settings_drawer.h"

#include "settings/nastaveni.h"

namespace kes {

void SettingsDrawer::OnEnable() {
    if (Nastaveni* n = settings.Get()) n->otevrit = true;
}

}  // namespace kes
