// Sharing in a browser: the share sheet (navigator.share) where the browser has one, otherwise
// the clipboard.
#pragma once

#include "platform/device/share.h"

namespace kes {

class WebShare final : public Share {
public:
    void ShareText(std::string_view subject, std::string_view text,
                   std::string_view chooserTitle) override;
};

}  // namespace kes
