// Recording fakes of the rewarded-video, analytics and share services.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/analytics.h"
#include "platform/device/rewarded_video.h"
#include "platform/device/share.h"

namespace kes {

// Load only records the request and does not set loaded: the test sets loaded itself, and calls
// Reward to finish a shown video.
class FakeRewardedVideo final : public RewardedVideo {
public:
    void Load(std::string_view adUnit, const Extras& extras) override {
        requests.push_back({std::string(adUnit), extras});
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override { ++shows; }
    // Holds one handler; a later call replaces it.
    void OnRewarded(std::function<void()> handler) override { rewarded = std::move(handler); }
    // Pays the reward of the shown video, as the service's event would.
    void Reward() {
        // Cleared before the handler runs, so a handler that asks IsLoaded already sees the video
        // used up.
        loaded = false;
        if (rewarded) rewarded();
    }

    struct Request {
        std::string adUnit;
        Extras extras;
    };
    std::vector<Request> requests;
    bool loaded = false;
    int shows = 0;
    std::function<void()> rewarded;
};

// Turns each call into one line of events, in call order. An event "level" with parameter "n" and
// value 3 becomes "level n=3".
class FakeAnalytics final : public Analytics {
public:
    void SetCollectionEnabled(bool enabled) override {
        events.push_back(enabled ? "collection on" : "collection off");
    }
    void LogEvent(std::string_view event, std::string_view parameter, int64_t value) override {
        events.push_back(std::string(event) + " " + std::string(parameter) + "=" +
                         std::to_string(value));
    }
    void ResetAnalyticsData(std::function<void(bool)> done) override {
        events.push_back("reset");
        // Kept uncalled, so the test picks when the reset finishes and with what answer.
        resets.push_back(std::move(done));
    }
    std::vector<std::string> events;
    std::vector<std::function<void(bool)>> resets;  // delivered by the test
};

class FakeShare final : public Share {
public:
    ShareResult ShareText(std::string_view subject, std::string_view text,
                          std::string_view chooserTitle) override {
        // The outcome is copied into a new object for each share, so changing outcome later
        // affects only the shares that follow. The caller and the record hold the same object,
        // which is how a test settles a share the caller is still watching.
        shares.push_back({std::string(subject), std::string(text), std::string(chooserTitle),
                          std::make_shared<ShareOutcome>(outcome)});
        return shares.back().result;
    }
    struct Sent {
        std::string subject, text, chooserTitle;
        ShareResult result;  // the test may settle a pending one
    };
    std::vector<Sent> shares;
    ShareOutcome outcome = ShareOutcome::Shared;  // what the next share starts as
};

}  // namespace kes
