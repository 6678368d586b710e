// The analytics client as the game sees it: the collection switch, events with one integer
// parameter, and the reset of this installation's data. Nothing here reports failure to the
// game except the reset, which the settings screen shows.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace kes {

// The analytics service's own predefined event and parameter names that the game logs.
namespace analytics_names {
inline constexpr std::string_view kPostScore = "post_score";
inline constexpr std::string_view kScore = "score";
inline constexpr std::string_view kSpendVirtualCurrency = "spend_virtual_currency";
inline constexpr std::string_view kVirtualCurrencyName = "virtual_currency_name";
}  // namespace analytics_names

class Analytics {
public:
    virtual ~Analytics() = default;

    // Switches collection on or off for this installation.
    virtual void SetCollectionEnabled(bool enabled) = 0;
    // Logs one event with one integer parameter.
    virtual void LogEvent(std::string_view event, std::string_view parameter, int64_t value) = 0;
    // Deletes the data collected for this installation; done(success) runs later on the frame
    // loop's thread.
    virtual void ResetAnalyticsData(std::function<void(bool success)> done) = 0;
};

}  // namespace kes
