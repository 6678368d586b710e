#include "support/fake_device.h"

#include <filesystem>

namespace kes {

bool FakeDevice::OpenUrl(std::string_view url) {
    if (openFails_ || !IsOpenableUrl(url)) return false;
    openedUrls_.emplace_back(url);
    return true;
}

bool FakeDevice::OpenLocalPage(std::string_view path) {
    if (openFails_ || !std::filesystem::path(path).is_absolute()) return false;
    openedPages_.emplace_back(path);
    return true;
}

}  // namespace kes
