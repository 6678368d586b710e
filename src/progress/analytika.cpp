#include "progress/analytika.h"

#include "platform/device/analytics.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "progress/saved_keys.h"

namespace kes {

// A saved switch other than 1 was never written by the game, and off is the choice that shares
// nothing.
bool AnalytikaPovolena(const Store& store) {
    return Get(store, keys::PersonalizaceDialog) == 1 && Get(store, keys::FireBaseAnalytika) == 1;
}

void UdalostAnalytiky(Scene& scene, std::string_view event, std::string_view parameter,
                      int64_t value) {
    const Services& s = scene.GetServices();
    if (!s.analytics || !s.store || !AnalytikaPovolena(*s.store)) return;
    s.analytics->LogEvent(event, parameter, value);
}

}  // namespace kes
