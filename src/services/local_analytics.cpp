/*
 * Keeps analytics events on the machine as lines of JSON and deletes them on request. LogEvent
 * opens and closes the file within one call, so a reset finds no stream of this class still
 * holding it. A reset does its deleting at once but puts the outcome in pending_, where it waits
 * until DeliverPending is called. Switching collection off stops new events and leaves both the
 * file and a waiting outcome alone.
 */
#include "services/local_analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "platform/core/clock.h"
#include "platform/core/date_time.h"
#include "platform/core/log.h"

namespace kes {

LocalAnalytics::LocalAnalytics(std::filesystem::path file, const Clock* clock)
    : file_(std::move(file)), clock_(clock) {}

void LocalAnalytics::SetCollectionEnabled(bool enabled) {
    enabled_ = enabled;
    LogDebug("analytics: collection ", enabled ? "on" : "off");
}

void LocalAnalytics::LogEvent(std::string_view event, std::string_view parameter, int64_t value) {
    if (!enabled_) {
        LogDebug("analytics: ", event, " dropped (collection is off)");
        return;
    }
    if (file_.empty()) {
        LogDebug("analytics: ", event, " ", parameter, "=", value, " (no file to keep it)");
        return;
    }
    nlohmann::ordered_json line;
    if (clock_) line["time"] = FormatDateTime(clock_->Now());
    line["event"] = std::string(event);
    line["parameters"][std::string(parameter)] = value;
    // Append mode creates the file when it is missing, so logging carries on after a reset.
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << line.dump() << '\n';
    // Pushes the buffered line out now, so that a failed write shows in the stream state tested
    // next.
    out.flush();
    // A file that cannot be written fails every event alike: said once, until a line gets
    // through again.
    if (!out) {
        if (!writeFailing_) {
            LogWarning("analytics: could not write ", event, " to ", file_.string(),
                       "; events are dropped until the file can be written");
        }
        writeFailing_ = true;
        return;
    }
    if (writeFailing_) LogInfo("analytics: writing to ", file_.string(), " works again");
    writeFailing_ = false;
}

void LocalAnalytics::ResetAnalyticsData(std::function<void(bool success)> done) {
    bool ok = true;
    if (!file_.empty()) {
        std::error_code ec;
        std::filesystem::remove(file_, ec);
        // Success is judged by what is left, not only by remove() itself.
        std::error_code statError;
        // Removing a file that was not there sets no error, so that counts as success.
        // symlink_status looks at the link itself, so a dangling link still counts as left.
        const bool left =
            std::filesystem::exists(std::filesystem::symlink_status(file_, statError));
        ok = !ec && !left;
        if (!ok)
            LogWarning("analytics: could not delete ", file_.string(), ": ",
                       ec ? ec.message() : std::string("it is still there"));
    }
    pending_.emplace_back(std::move(done), ok);
}

void LocalAnalytics::DeliverPending() {
    std::vector<std::pair<std::function<void(bool)>, bool>> due;
    // Swapped out first: a completion that asks for another reset adds to pending_, not to the
    // list being walked.
    due.swap(pending_);
    for (auto& [done, ok] : due)
        if (done) done(ok);
}

}  // namespace kes
