#include "services/desktop_services.h"

#include "platform/core/log.h"

namespace kes {

void DesktopRewardedVideo::Load(std::string_view adUnit, const Extras& extras) {
    LogDebug("rewarded video: no video service on this desktop; request for ", adUnit, " with ",
             extras.size(), " extras dropped");
}

void DesktopAnalytics::SetCollectionEnabled(bool enabled) {
    enabled_ = enabled;
    LogDebug("analytics: collection ", enabled ? "on" : "off");
}

void DesktopAnalytics::LogEvent(std::string_view event, std::string_view parameter, int64_t value) {
    LogDebug("analytics: ", event, " ", parameter, "=", value, " (not sent)");
}

void DesktopAnalytics::ResetAnalyticsData(std::function<void(bool success)> done) {
    pending_.push_back(std::move(done));
}

void DesktopAnalytics::DeliverPending() {
    std::vector<std::function<void(bool)>> due;
    due.swap(pending_);
    for (auto& done : due)
        if (done) done(true);
}

void DesktopShare::ShareText(std::string_view subject, std::string_view text,
                             std::string_view chooserTitle) {
    LogInfo("share (", chooserTitle, "): no share sheet on this desktop; ", subject, ": ", text);
}

}  // namespace kes
