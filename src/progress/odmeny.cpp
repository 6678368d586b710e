#include "progress/odmeny.h"

#include "platform/entity.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "progress/uspechy.h"
#include "settings/nastaveni.h"

namespace kes {

void Odmeny::Start() { AktualizaceHodnot(); }

void Odmeny::SetStar() {
    Star += multiplikator_;
    GetScene().GetServices().store->SetInt("stars", Star);
    AktualizaceHodnot();
}

void Odmeny::SetStar(int hodnota) {
    Star -= hodnota;
    if (auto* u = GetEntity().GetComponent<Uspechy>()) u->KontrolaPenez(hodnota);
    GetScene().GetServices().store->SetInt("stars", Star);
    AktualizaceHodnot();
}

bool Odmeny::Continue(int n) {
    Store& store = *GetScene().GetServices().store;
    const int roboti = store.GetInt("PocetRobotu");
    if (roboti < n) {
        if (auto* nastaveni = GetEntity().GetComponent<Nastaveni>()) nastaveni->Zavibrovat();
        return false;
    }
    AktualizaceHodnot();
    store.SetInt("PocetRobotu", roboti - n);
    AktualizaceHodnot(n);
    AktualizaceHodnot();
    return true;
}

void Odmeny::AktualizaceHodnot() { Star = GetScene().GetServices().store->GetInt("stars"); }

void Odmeny::AktualizaceHodnot(int cena) {
    cenaPokracovaniText = std::to_string(cena + 1) + " / " +
                          std::to_string(GetScene().GetServices().store->GetInt("PocetRobotu"));
}

}  // namespace kes
