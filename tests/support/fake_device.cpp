/*
 * Stands in for a device's opening of pages by recording requests, and hands back late failures
 * one by one, oldest first.
 */
#include "support/fake_device.h"

#include <filesystem>
#include <utility>

namespace kes {

bool FakeDevice::OpenUrl(std::string_view url) {
    // Refused URLs are not recorded, so OpenedUrls holds accepted ones only.
    if (openFails_ || !IsOpenableUrl(url)) return false;
    openedUrls_.emplace_back(url);
    return true;
}

bool FakeDevice::OpenLocalPage(std::string_view path) {
    if (openFails_ || !std::filesystem::path(path).is_absolute()) return false;
    openedPages_.emplace_back(path);
    return true;
}

std::string FakeDevice::TakeUnopened() {
    if (unopened_.empty()) return {};
    std::string page = std::move(unopened_.front());
    unopened_.erase(unopened_.begin());
    return page;
}

}  // namespace kes
