// The desktop's stand-ins for the rewarded-video, analytics and share services: the desktop has
// none of the three, so nothing is ever loaded, collected or sent, and what the game asks is
// written to the log at debug level. Completions still arrive later, from DeliverPending().
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/device/analytics.h"
#include "platform/device/rewarded_video.h"
#include "platform/device/share.h"

namespace kes {

// No video is ever loaded, so none is shown and no reward is paid.
class DesktopRewardedVideo final : public RewardedVideo {
public:
    void Load(std::string_view adUnit, const Extras& extras) override;
    bool IsLoaded() const override { return false; }
    void Show() override {}
    void OnRewarded(std::function<void()> handler) override { rewarded_ = std::move(handler); }

private:
    std::function<void()> rewarded_;
};

// Collects nothing; the reset succeeds, as there is nothing to delete.
class DesktopAnalytics final : public Analytics {
public:
    void SetCollectionEnabled(bool enabled) override;
    void LogEvent(std::string_view event, std::string_view parameter, int64_t value) override;
    void ResetAnalyticsData(std::function<void(bool success)> done) override;
    // Runs the completions asked for before this call.
    void DeliverPending();
    bool CollectionEnabled() const { return enabled_; }

private:
    bool enabled_ = true;
    std::vector<std::function<void(bool)>> pending_;
};

// The desktop has no share sheet: the text is logged.
class DesktopShare final : public Share {
public:
    void ShareText(std::string_view subject, std::string_view text,
                   std::string_view chooserTitle) override;
};

}  // namespace kes
