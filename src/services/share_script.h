// The share control: a short text with the best score and the game's store link, handed to the
// platform's share service (on the desktop the clipboard, or the log in a headless run), and a
// short "Copied" notice beside the control once the platform says the share worked.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class ShareScript : public ComponentBase<ShareScript> {
public:
    // Builds the message from the saved best score and shares it at the end of the frame.
    void OnAndroidTextSharingClick();
    // A notice left up when the screen closed is not shown again when it reopens.
    void OnEnable() override;

    // The message for a best score.
    static std::string Zprava(int best);
    // The message and the link, a space between them (the message alone without a link).
    static std::string ZpravaSOdkazem(std::string_view zprava, std::string_view odkaz);

    std::string subject = "Kestrilo!";
    std::string text = Zprava(0);
    std::string body;  // the store page, from the build's configuration
    std::string bestScore;
    EntityRef zkopirovano;  // the "Copied" notice, a Toast

    static constexpr float kNoticeSeconds = 1.5f;
    static constexpr std::string_view kChooserTitle = "Share Via";

private:
    Routine ShareAndroidText();
};

}  // namespace kes
