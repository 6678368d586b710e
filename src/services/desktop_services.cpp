#include "services/desktop_services.h"

#include "platform/core/log.h"

namespace kes {

ShareResult DesktopShare::ShareText(std::string_view subject, std::string_view text,
                                    std::string_view chooserTitle) {
    LogInfo("share (", chooserTitle, "): no share sheet on this desktop; ", subject, ": ", text);
    // The log is where a run without a window shares to, and it always takes the text.
    return SettledShare(true);
}

}  // namespace kes
