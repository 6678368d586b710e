/*
 * Passes page requests to the real device but discards its results, answering by script rules.
 */
#include "runner/recorded_play_device.h"

#include "runner/script_device.h"

namespace kes {

bool RecordedPlayDevice::OpenUrl(std::string_view url) {
    real_.OpenUrl(url);
    // True for an openable URL even if the real open failed.
    return IsOpenableUrl(url);
}

bool RecordedPlayDevice::OpenLocalPage(std::string_view path) {
    real_.OpenLocalPage(path);
    return ScriptDevice::WouldOpenLocalPage(path);
}

std::string RecordedPlayDevice::TakeUnopened() {
    real_.TakeUnopened();
    return {};
}

}  // namespace kes
