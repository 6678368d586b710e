/*
 * Opens the page for real, but answers from the URL alone.
 */
#include "runner/recorded_play_device.h"

namespace kes {

bool RecordedPlayDevice::OpenUrl(std::string_view url) {
    real_.OpenUrl(url);
    return IsOpenableUrl(url);
}

}  // namespace kes
