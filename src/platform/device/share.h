// The platform's share sheet as the game sees it: a plain text with a subject, offered to the
// player's other apps under a chooser title, and what became of it.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace kes {

// What became of one share. A platform may learn it only later (a browser's share sheet or
// clipboard write answers once the player or a permission has), so it starts Pending and is
// settled once; the game reads it each frame until then.
enum class ShareOutcome : uint8_t { Pending, Shared, Failed };
using ShareResult = std::shared_ptr<ShareOutcome>;

// An outcome already known when the share returns.
inline ShareResult SettledShare(bool shared) {
    return std::make_shared<ShareOutcome>(shared ? ShareOutcome::Shared : ShareOutcome::Failed);
}

class Share {
public:
    virtual ~Share() = default;

    // Opens the share sheet; never null. Shared once the text reached the sheet or clipboard,
    // Failed when it was refused or cancelled.
    virtual ShareResult ShareText(std::string_view subject, std::string_view text,
                                  std::string_view chooserTitle) = 0;
};

}  // namespace kes
