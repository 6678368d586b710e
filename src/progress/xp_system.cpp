#include "progress/xp_system.h"

#include "platform/scene/scene.h"
#include "progress/saved_keys.h"

namespace kes {

void XPsystem::PridejXP(int score) {
    Store& store = GetStore();
    const float gained = static_cast<float>(score) * static_cast<float>(Get(store, keys::XPMultak));
    Set(store, keys::XPcka, Get(store, keys::XPcka) + gained);
}

}  // namespace kes
