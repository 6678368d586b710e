// The device services of a browser tab: vibration through the browser's vibration call where it
// exists (otherwise the hook, the view's shake), links and the game's own pages in a new tab,
// reachability from the browser's online state. A tab is never closed by the game: quitting
// is the browser's, so a quit asked for is logged and nothing more.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/device/device.h"

namespace kes {

class WebDevice final : public Device {
public:
    // Runs when the browser has no vibration call and reduced motion is off; may be empty.
    void SetVibrateHook(std::function<void()> hook) { vibrateHook_ = std::move(hook); }

    void Vibrate() override;
    void Quit() override;
    bool QuitRequested() const override { return false; }
    bool OpenUrl(std::string_view url) override;
    bool OpenLocalPage(std::string_view path) override;
    std::string TakeUnopened() override;
    bool InternetReachable() const override;
    void DebugLog(std::string_view message) override;
    // The browser's prefers-reduced-motion.
    bool PrefersReducedMotion() const override;
    // While on, a vibration the browser cannot make does not shake the view instead.
    void ReduceMotion(bool on) override { motionReduced_ = on; }
    // The page's screen wake lock (platform/sdl/page_bridge.h).
    void KeepScreenOn(bool on) override;

    static constexpr int kVibrateMs = 40;

private:
    std::function<void()> vibrateHook_;
    bool motionReduced_ = false;
    std::vector<std::string> unopened_;
};

}  // namespace kes
