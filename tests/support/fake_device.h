// A Device that records what the game asked of it, for tests.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/device/device.h"

namespace kes {

class FakeDevice final : public Device {
public:
    void Vibrate() override { ++vibrations_; }
    void Quit() override { quitRequested_ = true; }
    bool QuitRequested() const override { return quitRequested_; }
    // Records and accepts the URLs a real device would open (see IsOpenableUrl), unless opening
    // is set to fail.
    bool OpenUrl(std::string_view url) override;
    // Records the local pages asked for (absolute paths), unless opening is set to fail.
    bool OpenLocalPage(std::string_view path) override;
    bool InternetReachable() const override { return reachable_; }
    void DebugLog(std::string_view message) override { logLines_.emplace_back(message); }
    bool PrefersReducedMotion() const override { return prefersReducedMotion_; }
    void ReduceMotion(bool on) override { motionReduced_ = on; }

    // What PrefersReducedMotion answers, as a platform set to reduce motion would.
    void SetPrefersReducedMotion(bool prefers) { prefersReducedMotion_ = prefers; }
    // The switch the game last handed down.
    bool MotionReduced() const { return motionReduced_; }

    void SetInternetReachable(bool reachable) { reachable_ = reachable; }
    // Makes OpenUrl fail even for good URLs, as when no browser is installed.
    void SetOpenFails(bool fails) { openFails_ = fails; }
    // A page that was started but did not open, as an opener that gave up later reports it.
    void FailLater(std::string page) { unopened_.push_back(std::move(page)); }
    std::string TakeUnopened() override;

    int Vibrations() const { return vibrations_; }
    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    const std::vector<std::string>& OpenedPages() const { return openedPages_; }
    const std::vector<std::string>& LogLines() const { return logLines_; }

private:
    int vibrations_ = 0;
    bool quitRequested_ = false;
    bool reachable_ = true;
    bool openFails_ = false;
    bool prefersReducedMotion_ = false;
    bool motionReduced_ = false;
    std::vector<std::string> openedUrls_;
    std::vector<std::string> openedPages_;
    std::vector<std::string> unopened_;
    std::vector<std::string> logLines_;
};

}  // namespace kes
