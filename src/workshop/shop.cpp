#include "workshop/shop.h"

#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"
#include "progress/counts.h"
#include "progress/saved_keys.h"
#include "progress/uspechy.h"
#include "workshop/stavba_lodi.h"

namespace kes {

void Shop::Start() {
    Aktualizace();
}

void Shop::StavbaLodi(int ktera) {
    if (ktera >= 1 && ktera <= 3) {
        Store& store = GetStore();
        const stavba::Lod& lod = stavba::Lode(ktera);
        const int pocet = AddCount(Get(store, lod.klic), 1);
        Set(store, lod.klic, pocet);
        if (pocet == lod.cil) {
            if (Entity* marker = novaLodIndikator.Get()) marker->SetActive(true);
            Set(store, keys::NovaLod, 1);
            if (auto* u = GetEntity().GetComponent<Uspechy>()) u->KontrolaLodiStavba();
        }
    }
    Aktualizace();
}

void Shop::Aktualizace() {
    const Store& store = GetStore();
    const Ref<Text>* counters[] = {&stavba1, &stavba2, &stavba3};
    for (int ship = 1; ship <= 3; ++ship) {
        const stavba::Lod& lod = stavba::Lode(ship);
        const int pocet = Get(store, lod.klic);
        Text* t = counters[ship - 1]->Get();
        if (t) t->String(pocet >= lod.cil ? "" : stavba::Postup(pocet, ship));
    }
}

}  // namespace kes
