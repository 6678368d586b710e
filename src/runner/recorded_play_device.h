// The Device of recorded play: the real one, except where its answers would steer the game.
// Those come as the scripted run's device (ScriptDevice) gives them, so that the replay of the
// script sees the same game: the internet counts as unreachable, and a web page counts as
// opened whenever its URL is one the game may open (the page still opens).
#pragma once

#include <string>
#include <string_view>

#include "platform/device/device.h"

namespace kes {

class RecordedPlayDevice final : public Device {
public:
    // `real` must outlive this device.
    explicit RecordedPlayDevice(Device& real) : real_(real) {}

    void Vibrate() override { real_.Vibrate(); }
    void Quit() override { real_.Quit(); }
    bool QuitRequested() const override { return real_.QuitRequested(); }
    // Opens it on the real device; answers as a scripted run's device does.
    bool OpenUrl(std::string_view url) override;
    bool OpenLocalPage(std::string_view path) override;
    // Nothing, as in a scripted run (what the real device heard is dropped).
    std::string TakeUnopened() override;
    // False, as in a scripted run.
    bool InternetReachable() const override { return false; }
    void DebugLog(std::string_view message) override { real_.DebugLog(message); }
    // False, as in a scripted run, so that the replay starts from the same switch.
    bool PrefersReducedMotion() const override { return false; }
    void ReduceMotion(bool on) override { real_.ReduceMotion(on); }

private:
    Device& real_;
};

}  // namespace kes
