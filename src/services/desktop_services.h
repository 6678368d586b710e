// The share service where the platform has no share sheet and no clipboard (a run without a
// window): the text the player would share is written to the log. The window build shares to
// the clipboard instead (platform/sdl).
#pragma once

#include <string_view>

#include "platform/device/share.h"

namespace kes {

// The text is logged, which always works.
class DesktopShare final : public Share {
public:
    ShareResult ShareText(std::string_view subject, std::string_view text,
                          std::string_view chooserTitle) override;
};

}  // namespace kes
