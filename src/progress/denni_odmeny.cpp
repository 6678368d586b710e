#include "progress/denni_odmeny.h"

#include "platform/scene/entity.h"
#include "screens/ui.h"
#include "settings/nastaveni.h"

namespace kes {

void DenniOdmeny::Tlacitko() {
    if (auto* nastaveni = GetEntity().GetComponent<Nastaveni>()) nastaveni->ZvukovyEfekt(0);
    if (Entity* screen = daily.Get()) screen->SetActive(true);
}

void DenniOdmeny::Close() {
    if (auto* nastaveni = GetEntity().GetComponent<Nastaveni>()) nastaveni->ZvukovyEfekt(0);
    if (Entity* screen = daily.Get()) screen->SetActive(false);
    if (auto* ui = GetEntity().GetComponent<UI>()) ui->VDailyReward(false);
}

}  // namespace kes
