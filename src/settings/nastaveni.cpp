#include "settings/nastaveni.h"

#include "platform/device.h"
#include "platform/scene.h"
#include "platform/store.h"

namespace kes {

void Nastaveni::Start() { vibrace = GetScene().GetServices().store->GetInt("Vibrace") == 1; }

void Nastaveni::ZvukovyEfekt(int n) { posledniEfekt = n; }

void Nastaveni::Zavibrovat() {
    if (!vibrace) GetScene().GetServices().device->Vibrate();
}

}  // namespace kes
