// Usage events of the progression (a round's score, stars spent) handed to the analytics
// service, only while the player's saved choices allow it: the privacy dialog accepted once, with
// usage statistics on. Otherwise an event is dropped, not kept for later. The privacy dialog
// (services/gdpr.h) writes the choices; the progression only reads them, so it needs nothing of
// the dialog.
#pragma once

#include <cstdint>
#include <string_view>

namespace kes {

class Scene;
class Store;

// Whether the saved choices allow analytics: accepted once, with analytics allowed ("1").
bool AnalytikaPovolena(const Store& store);
// Hands one event to the scene's analytics service while AnalytikaPovolena; otherwise drops it.
void UdalostAnalytiky(Scene& scene, std::string_view event, std::string_view parameter,
                      int64_t value);

}  // namespace kes
