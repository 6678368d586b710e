/*
 * Carries out vibration, links and reachability through the browser helpers, and the screen wake
 * through the page bridge. Links and pages the browser did not open at once wait in unopened_, and
 * TakeUnopened hands them out oldest first, one per call. OpenUrl and OpenLocalPage return true
 * for these too; false means the address was refused.
 */
#include "platform/sdl/web_device.h"

#include "platform/core/log.h"
#include "platform/sdl/browser.h"
#include "platform/sdl/page_bridge.h"

namespace kes {

void WebDevice::Vibrate() {
    if (browser::Vibrate(kVibrateMs)) return;
    if (vibrateHook_ && !motionReduced_) vibrateHook_();
}

void WebDevice::Quit() {
    LogInfo("quit asked for in a browser tab: the tab stays open");
}

bool WebDevice::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        LogWarning("refused to open '", url, "'");
        return false;
    }
    if (browser::OpenInNewTab(url)) return true;
    // Stored as a string of its own, because the text behind the view may be gone when
    // TakeUnopened runs.
    unopened_.emplace_back(url);
    return true;
}

bool WebDevice::OpenLocalPage(std::string_view path) {
    if (path.empty() || path.front() != '/') {
        LogWarning("refused to open the page '", path, "': not an absolute path");
        return false;
    }
    if (browser::OpenFileInNewTab(path)) return true;
    unopened_.emplace_back(path);
    return true;
}

std::string WebDevice::TakeUnopened() {
    if (unopened_.empty()) return {};
    std::string first = std::move(unopened_.front());
    unopened_.erase(unopened_.begin());
    return first;
}

bool WebDevice::InternetReachable() const {
    return browser::Online();
}

void WebDevice::DebugLog(std::string_view message) {
    LogInfo(message);
}

bool WebDevice::PrefersReducedMotion() const {
    return browser::PrefersReducedMotion();
}

void WebDevice::KeepScreenOn(bool on) {
    PageKeepScreenOn(on);
}

}  // namespace kes
