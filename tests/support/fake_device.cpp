/*
 * Records a URL only when it is accepted; a refused one leaves no trace.
 */
#include "support/fake_device.h"

namespace kes {

bool FakeDevice::OpenUrl(std::string_view url) {
    if (openFails_ || !IsOpenableUrl(url)) return false;
    openedUrls_.emplace_back(url);
    return true;
}

}  // namespace kes
