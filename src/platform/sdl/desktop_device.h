// The Device of the desktop build: no vibration motor, a browser reached through xdg-open and
// the network interfaces as the reachability hint.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/device.h"

struct ifaddrs;

namespace kes {

class DesktopDevice final : public Device {
public:
    // viewMayShake is false while the game's reduced motion is on.
    using VibrateHook = std::function<void(bool viewMayShake)>;

    DesktopDevice();

    // Replaces what Vibrate() does (a gamepad rumble, a view shake); empty restores the default,
    // which only logs at debug level.
    void SetVibrateHook(VibrateHook hook);

    void Vibrate() override;
    void Quit() override;
    bool QuitRequested() const override;
    // Starts xdg-open on the URL without a shell and without waiting; refused URLs are logged.
    bool OpenUrl(std::string_view url) override;
    // The same for a file's file:// address, once it is an absolute path to a file.
    bool OpenLocalPage(std::string_view path) override;
    // The pages whose opener ended with a failure (xdg-open's exit status), as the reaper
    // threads heard it.
    std::string TakeUnopened() override;
    // True when an interface other than loopback is up with a routable address; looked up at
    // most once every kReachabilityMaxAge.
    bool InternetReachable() const override;
    static constexpr std::chrono::milliseconds kReachabilityMaxAge{1000};
    // Writes to the engine log at info level.
    void DebugLog(std::string_view message) override;
    // A desktop has no reduced-motion setting of its own: the game's switch alone decides.
    bool PrefersReducedMotion() const override { return false; }
    // Kept for the vibrate hook, which is told whether the view may shake.
    void ReduceMotion(bool on) override { motionReduced_ = on; }

    // The URLs OpenUrl passes on; see kes::IsOpenableUrl.
    static bool IsOpenableUrl(std::string_view url);
    // The reachability rule on a getifaddrs() list, apart from the system call.
    static bool HasRoutableInterface(const ifaddrs* interfaces);

private:
    // Starts xdg-open on the target; false (logged) when it could not start. `shown` is what
    // TakeUnopened gives when it fails later.
    bool StartOpener(std::string target, std::string shown);
    // Hands `started` to a reaper thread and retries openers that could not get one.
    void ReapOpeners(int started, std::string shown);

    // What the reaper threads report; shared with them, so a thread that outlives the device
    // writes into it safely.
    struct Unopened {
        std::mutex mutex;
        std::vector<std::string> pages;
    };
    std::shared_ptr<Unopened> unopened_ = std::make_shared<Unopened>();

    VibrateHook vibrate_;
    bool motionReduced_ = false;
    std::vector<int> unreaped_;  // process ids
    // Written by whatever asks to quit, read by the frame loop; they need not share a thread.
    std::atomic<bool> quit_{false};
    mutable std::mutex reachMutex_;
    mutable bool reachKnown_ = false;
    mutable bool reachable_ = false;
    mutable std::chrono::steady_clock::time_point reachCheckedAt_;
};

}  // namespace kes
