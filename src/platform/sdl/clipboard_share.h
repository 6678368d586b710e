// The desktop's share sheet: the text goes on the system clipboard (through SDL, so a window
// must be open), for the player to paste wherever they like. The subject and chooser title have
// no place on a clipboard and are dropped.
#pragma once

#include <string_view>

#include "platform/device/share.h"

namespace kes {

class ClipboardShare final : public Share {
public:
    // Puts `text` on the clipboard: Shared when it is there, Failed (and logged) otherwise.
    ShareResult ShareText(std::string_view subject, std::string_view text,
                          std::string_view chooserTitle) override;
};

}  // namespace kes
