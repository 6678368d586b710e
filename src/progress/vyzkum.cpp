#include "progress/vyzkum.h"

#include <algorithm>

#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "progress/odmeny.h"
#include "progress/saved_keys.h"

namespace kes {

void Vyzkum::Start() {
    Store& store = GetStore();
    // Levels 0 to 3 multiply by 1 to 4; the last level adds no more.
    const int xpLevel = std::clamp(Get(store, keys::LevelXPUpgradu), 0, 4);
    Set(store, keys::XPMultak, std::min(xpLevel + 1, 4));
    const int coinLevel = std::clamp(Get(store, keys::LevelCoinUpgradu), 0, 4);
    if (auto* wallet = GetEntity().GetComponent<Odmeny>()) wallet->Multiplikator(coinLevel + 1);
}

}  // namespace kes
