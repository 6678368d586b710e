// The platform's share sheet as the game sees it: a plain text with a subject, offered to the
// player's other apps under a chooser title.
#pragma once

#include <string_view>

namespace kes {

class Share {
public:
    virtual ~Share() = default;

    // Opens the share sheet; what the player then does belongs to the platform.
    virtual void ShareText(std::string_view subject, std::string_view text,
                           std::string_view chooserTitle) = 0;
};

}  // namespace kes
