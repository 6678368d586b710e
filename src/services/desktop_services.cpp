#include "services/desktop_services.h"

#include "platform/core/log.h"

namespace kes {

// Writes all three texts to the log and returns at once; nothing is reported back to the caller.
void DesktopShare::ShareText(std::string_view subject, std::string_view text,
                             std::string_view chooserTitle) {
    LogInfo("share (", chooserTitle, "): no share sheet on this desktop; ", subject, ": ", text);
}

}  // namespace kes
