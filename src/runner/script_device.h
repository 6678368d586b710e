// The Device of a scripted run: nothing leaves the process and nothing depends on the machine,
// so a run replays the same way anywhere. Web pages are logged instead of opened (a script that
// presses "rate the game" must not start a browser on a build server), and whether the internet
// is reachable is fixed when the device is made instead of read from the network interfaces.
#pragma once

#include <string>
#include <string_view>

#include "platform/device/device.h"

namespace kes {

class ScriptDevice final : public Device {
public:
    explicit ScriptDevice(bool internetReachable = false) : reachable_(internetReachable) {}

    // Counted only.
    void Vibrate() override { ++vibrations_; }
    void Quit() override { quitRequested_ = true; }
    bool QuitRequested() const override { return quitRequested_; }
    // Logs the URL and answers as a device that opened it would (true for an openable URL).
    bool OpenUrl(std::string_view url) override;
    // Logs the path and answers as a device that opened it would (true for an absolute path).
    bool OpenLocalPage(std::string_view path) override;
    // That answer, for the devices that stand in for a scripted run.
    static bool WouldOpenLocalPage(std::string_view path);
    // Nothing is opened, so nothing fails to open.
    std::string TakeUnopened() override { return {}; }
    bool InternetReachable() const override { return reachable_; }
    // Writes to the engine log at info level.
    void DebugLog(std::string_view message) override;
    // A scripted run has no platform setting of its own: the saved switch alone decides.
    bool PrefersReducedMotion() const override { return false; }
    // Nothing shakes in a run without a window; the switch is only kept.
    void ReduceMotion(bool on) override { motionReduced_ = on; }

    // Recorded only.
    void KeepScreenOn(bool on) override { screenKeptOn_ = on; }

    int Vibrations() const { return vibrations_; }
    bool MotionReduced() const { return motionReduced_; }
    bool ScreenKeptOn() const { return screenKeptOn_; }

private:
    bool screenKeptOn_ = false;
    bool reachable_;
    bool quitRequested_ = false;
    int vibrations_ = 0;
    bool motionReduced_ = false;
};

}  // namespace kes
