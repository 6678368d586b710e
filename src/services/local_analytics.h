// The desktop's analytics: each event is one JSON line appended to a file of its own beside the
// saved game, written only while collection is on (it starts off; the consent switches it). The
// reset deletes that file; its outcome arrives in a later frame, from DeliverPending(). Nothing
// leaves the machine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/device/analytics.h"

namespace kes {

class Clock;

class LocalAnalytics final : public Analytics {
public:
    // The file name beside the saved game.
    static constexpr std::string_view kFileName = "analytics.jsonl";

    // Writes to `file`; an empty path keeps nothing (a saved game in memory). The clock, when
    // given, stamps each line.
    LocalAnalytics(std::filesystem::path file, const Clock* clock);

    void SetCollectionEnabled(bool enabled) override;
    // Appends {"time":..., "event":..., "parameters":{parameter: value}} while collection is on;
    // drops the event otherwise. A line that cannot be written is lost; the first of a run of
    // them is logged.
    void LogEvent(std::string_view event, std::string_view parameter, int64_t value) override;
    // Deletes the file now; success when no file is left (also when there was none).
    void ResetAnalyticsData(std::function<void(bool success)> done) override;
    // Runs the completions asked for before this call.
    void DeliverPending();

    bool CollectionEnabled() const { return enabled_; }
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    const Clock* clock_;
    bool enabled_ = false;
    bool writeFailing_ = false;
    std::vector<std::pair<std::function<void(bool)>, bool>> pending_;
};

}  // namespace kes
