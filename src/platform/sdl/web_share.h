// Sharing in a browser: the share sheet (navigator.share) where the browser has one, otherwise
// the clipboard; the outcome comes once the browser answers.
#pragma once

#include "platform/device/share.h"

namespace kes {

class WebShare final : public Share {
public:
    ShareResult ShareText(std::string_view subject, std::string_view text,
                          std::string_view chooserTitle) override;
};

}  // namespace kes
