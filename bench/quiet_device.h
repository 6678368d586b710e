// A device that does nothing and records nothing, so a benchmark measures the game alone: no
// vibration, no pages, no internet, no log.
#pragma once

#include <string>
#include <string_view>

#include "platform/device/device.h"

namespace kes::bench {

class QuietDevice final : public Device {
public:
    void Vibrate() override {}
    void Quit() override {}
    bool QuitRequested() const override { return false; }
    bool OpenUrl(std::string_view) override { return false; }
    bool OpenLocalPage(std::string_view) override { return false; }
    std::string TakeUnopened() override { return {}; }
    bool InternetReachable() const override { return false; }
    void DebugLog(std::string_view) override {}
    bool PrefersReducedMotion() const override { return false; }
    void ReduceMotion(bool) override {}
};

}  // namespace kes::bench
