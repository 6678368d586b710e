#include "screens/prekryvy.h"

#include <utility>

#include "platform/core/log.h"

namespace kes {

void Prekryvy::Pridej(Otevreno otevreno, Zavrit zavrit) {
    KES_ASSERT(otevreno && zavrit, "Prekryvy: an overlay needs both its test and its close");
    seznam_.push_back({std::move(otevreno), std::move(zavrit)});
}

bool Prekryvy::ZavriHorni() const {
    for (const Prekryv& p : seznam_) {
        if (!p.otevreno()) continue;
        p.zavrit();
        return true;
    }
    return false;
}

}  // namespace kes
